// Building a stage from its stage file: the map, background, chip set, music, chips, objects and the
// heroine's start.
#pragma once

class CMapModel;

// Builds the stage of g_StageSelect (world, stage) from "stage/W_S.dsm", after the stage clear-out: the map
// of the area being played (g_Stage.AreaNumber) when the file has one, else the main map (area 0). A missing
// or damaged file, or one without that map, builds nothing (and is logged once, as "stage: PATH not built:
// REASON"). The colour switches are synced last in any case.
void LoadStage();

// Steps of LoadStage on a map already read: map size, background, chip set, music, chips, objects and the
// heroine's start, then the colour switch sync.
void BuildStageMap(const CMapModel& map);

// Every colour switch and colour block (kinds 131, 151, 174) of a colour whose switch (kind 131 or 174)
// is on (Param 1) is switched on too. Colours are 0 to 2; others are left alone.
void SyncColorSwitches();
