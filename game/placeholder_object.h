// Stand-ins for the stage-object and boss classes that are not built yet: they carry their type's starting
// values (kind, box, HP, flags) but do nothing, and show themselves as their hit box and type id.
#pragma once

#include "game/bosses/boss_base.h"
#include "game/enemy_object_base.h"
#include "game/object_types.h"

// A stage object of a class still to be built. The factory makes one for every id of such a class: it
// applies the class's starting values, so kind, box, HP, flags, grid marking and level scaling are those
// of the real class; Act and CheckCollision do nothing.
class cPlaceholderObject : public cEnemyObjectBase {
public:
    cPlaceholderObject(eObjectClass cls, int type);

    void Act() override {}
    void CheckCollision() override {}
    // The hit box and the type id (font slot 0), at the draw position less the camera.
    void Draw() override;

    eObjectClass GetClass() const { return m_Class; }
    int GetType() const { return m_Type; }

private:
    eObjectClass m_Class;
    int m_Type;
};

// A boss of a class still to be built, in the boss slot: base values, no behaviour, drawn as its hit box and
// type id.
class cPlaceholderBoss : public cBossBase {
public:
    cPlaceholderBoss(eObjectClass cls, int type) : m_Class(cls), m_Type(type) {}

    void Act() override {}
    void CheckCollision() override {}
    void Draw() override;

    eObjectClass GetClass() const { return m_Class; }
    int GetType() const { return m_Type; }

private:
    eObjectClass m_Class;
    int m_Type;
};
