// The stage-object base's drawing helpers: a picture or an atlas sprite at the object, the small HP bar
// under damaged objects, the mid-boss banner and bar, emote balloons and the two sparkles.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr uint16_t kObjectPriority = 39767;
constexpr uint16_t kBarPriority = 39762;
constexpr uint16_t kTitlePriority = 33267;
constexpr uint16_t kBalloonPriority = 39760;
constexpr uint16_t kEmotePriority = 39752;
constexpr int kHpBarSet = 221;
constexpr int kBossHudSet = 222;
constexpr int kEmoteSet = 96;

// Facing and gravity: bit 0 of Dir clear draws the picture mirrored left-right; reversed gravity adds the
// top-bottom flip.
int FlipOf(int dir) {
    // The result packs the flips as bits, 1 for left-right and 2 for top-bottom, so a mirrored
    // object under reversed gravity gets 3.
    const bool mirrored = (dir & 1) == 0;
    if (Sign() == 1) return mirrored ? 1 : 0;
    return mirrored ? 3 : 2;
}

// A sprite of an HP-bar set, top-left anchored; the bar sprites are one pixel wide, so a horizontal scale
// of w stretches one to w pixels.
void BarSprite(int set, int entry, float x, float y, float width = 1.0f) {
    // The position is taken as screen pixels: DrawHpBar subtracts the camera before calling, while
    // DrawBossHud passes fixed places.
    const stPoint pos{x, y};
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry), &pos, kBarPriority, 0, 0, 0.5f, 0.5f, width, 1.0f,
                      stColor(255, 64, 64, 64), 0, false, 0, 0, 1, 1);
}

// The mid-boss titles by MidBossTitle; shadowed ones are drawn over a dark copy.
struct stTitle {
    int number;
    const char16_t* text;
    bool shadow;
};
constexpr stTitle kTitles[] = {
    {0, u"はれのちくらげ「マリン」", false},
    {1, u"はらはら突撃ガール「アクア」", false},
    {10, u"海底の隕石「ジェリーヌちゃん」", true},
    {11, u"ヒゲ燃える翁「カメチャッカ」", true},
    {12, u"氷血の乙女「アイちゃん」", true},
    {14, u"トゲの友達「ゴロ爺」", true},
    {16, u"風操る翁「風来」", true},
    {17, u"弾む大真珠「ビッグうさごろりん」", true},
    {18, u"まどろみの番人「ゆめーちゃん」", true},
};

}  // namespace

// Alpha is fixed at 255 and only the tint comes from Color. DstRect is passed on without
// subtracting the camera, so it must already hold the final destination.
void cEnemyObjectBase::DrawImageRect(int imageSet) {
    // The free function of this name is hidden by this member; the flip needs its Ex form anyway.
    ::DrawImageRectEx(imageSet, &SrcRect, &DstRect, kObjectPriority, 0, 0.5f, 0.5f,
                      stColor(255, Color[1], Color[2], Color[3]), FlipOf(Dir));
}

void cEnemyObjectBase::DrawAnimFrame(int imageSet) {
    // The offset changes sign with gravity, so the shift stays on the same side of the flipped
    // sprite.
    const float offsetY = Sign() == -1 ? -DrawOffsetY : DrawOffsetY;
    const stPoint pos{DrawX - g_Camera.X + DrawOffsetX, DrawY - g_Camera.Y + offsetY};
    DrawAtlasSpriteEx(imageSet, AnimFrame, &pos, kObjectPriority, DrawAngle, FlipOf(Dir), 0.5f, 0.5f, Scale,
                      Scale, stColor(255, Color[1], Color[2], Color[3]), 0, true, 0, 0, 1, 1);
}

void cEnemyObjectBase::DrawHpBar() {
    // Nothing is drawn at full HP. The test also keeps the last band's divisor positive: Hp above
    // 200 and below MaxHp means MaxHp - 200 is above 0.
    if (!(MaxHp > Hp)) return;
    // A HalfWidth of 10 gives 20 and is raised to 50; one of 80 gives 160 and is cut to 100.
    const int w = std::clamp(Trunc(2 * HalfWidth), 50, 100);
    const float fw = static_cast<float>(w);
    const float x0 = DrawX - static_cast<float>(w / 2) - g_Camera.X;
    const float y0 = DrawY - g_Camera.Y + HalfHeight * 0.5f;
    BarSprite(kHpBarSet, 0, x0, y0);
    BarSprite(kHpBarSet, 2, x0 + 3, y0);
    BarSprite(kHpBarSet, 1, x0 + 4, y0, fw);
    BarSprite(kHpBarSet, 3, x0 + 4 + fw, y0);
    // Four bands of HP, each with its end, fill and cap sprites: up to 50, 100, 200 and MaxHp.
    struct stBand {
        int end, fill, cap;
    };
    constexpr stBand kBands[] = {{15, 13, 14}, {9, 7, 8}, {6, 4, 5}, {12, 10, 11}};
    // With Hp 150, MaxHp 300 and w 60, band 2 is chosen with a share of 0.5, so 30 of the 60
    // pixels are filled.
    int band = 0;
    float share = 0;
    if (Hp <= 50) {
        share = Hp / 50;
    } else if (Hp <= 100) {
        band = 1;
        share = (Hp - 50) / 50;
    } else if (Hp <= 200) {
        band = 2;
        share = (Hp - 100) / 100;
    } else {
        band = 3;
        share = (Hp - 200) / (MaxHp - 200);
    }
    const float y = y0 + 2;
    // The band beneath is laid down at full width first, so the drained part of the current band
    // shows it instead of an empty bar.
    if (band > 0) {
        const stBand& below = kBands[band - 1];
        BarSprite(kHpBarSet, below.end, x0 + 3, y);
        BarSprite(kHpBarSet, below.fill, x0 + 4, y, fw);
        BarSprite(kHpBarSet, below.end, x0 + 4 + fw, y);
    }
    const stBand& part = kBands[band];
    BarSprite(kHpBarSet, part.end, x0 + 3, y);
    BarSprite(kHpBarSet, part.fill, x0 + 4, y, share * fw);
    BarSprite(kHpBarSet, part.cap, x0 + 3 + share * fw, y);
}

void cEnemyObjectBase::DrawBossHud() {
    if (HitWithoutHp) return;
    // A MidBossTitle with no entry, such as 13, draws no text but still gets the bar.
    for (const stTitle& t : kTitles) {
        if (t.number != MidBossTitle) continue;
        if (t.shadow) DrawFontText(0, t.text, 521, 6, kTitlePriority, stColor(100, 0, 0, 0));
        DrawFontText(0, t.text, 520, 4, kTitlePriority, stColor(255, 255, 255, 255));
    }
    BarSprite(kBossHudSet, 7, 375, 34);
    // The lower limit is tested first because HP under a fifth is also under half. With MaxHp
    // 1000, Hp 250 picks fill 2 and a width of 100 pixels.
    const int fill = Hp <= MaxHp / 5 ? 3 : (Hp <= MaxHp * 0.5f ? 2 : 1);
    BarSprite(kBossHudSet, fill, 440, 47, Hp / MaxHp * 400);
}

// Restarts the whole fade, even when the same emote is already showing; 0 switches the balloon
// off.
void cEnemyObjectBase::SetEmote(int emote) {
    Emote = emote;
    EmoteAlpha = 100;
    EmoteFrames = 0;
}

void cEnemyObjectBase::DrawEmote() {
    if (Emote < 1) return;
    // Alpha runs 144, 188, 232, 255 and stays there. The counter advances in this draw call, so
    // the balloon's lifetime is measured in draws, not in updates.
    if (EmoteFrames++ < 5) EmoteAlpha = std::min(EmoteAlpha + 44, 255);
    const bool reversed = Sign() == -1;
    const float x = DrawX - g_Camera.X;
    const float top = Top - g_Camera.Y;
    const stColor colour(EmoteAlpha, Color[1], Color[2], Color[3]);
    const int flip = reversed ? 2 : 0;
    // Under reversed gravity Top is the edge with the larger Y, so the balloon moves 25 pixels
    // further that way.
    const stPoint balloon{x, reversed ? top + 25 : top - 25};
    DrawAtlasSpriteEx(kEmoteSet, 0, &balloon, kBalloonPriority, 0, flip, 0.5f, 0.5f, 1, 1, colour, 0, true, 0,
                      0, 1, 1);
    const stPoint face{x, reversed ? top + 28 : top - 28};
    DrawAtlasSpriteEx(kEmoteSet, static_cast<uint32_t>(Emote), &face, kEmotePriority, 0, flip, 0.5f, 0.5f, 1,
                      1, colour, 0, true, 0, 0, 1, 1);
    // The fade starts after the 30th draw: 205, 155, 105, 55, 5, then below zero, which clears the
    // emote after the 35th.
    if (EmoteFrames >= 30) {
        EmoteAlpha -= 50;
        if (EmoteAlpha <= 0) SetEmote(0);
    }
}

void cEnemyObjectBase::EmitSparkle() {
    // The first bubble comes at 24, since 20 is not a multiple of 8. The timer is only read here.
    if (SparkleTimer >= 20 && SparkleTimer % 8 == 0) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::WaterBubble});
    }
}

void cEnemyObjectBase::EmitMedalSparkle() {
    if (Medals <= 0 || g_GameState.SubState != eGameSubState::Play || Kind == 200) return;
    ++MedalSparkleFrames;
    if (MedalSparkleFrames % 110 == 0) {
        Color[1] = std::min(Color[1] + 5, 255);
        Color[2] = std::min(Color[2] + 5, 255);
    }
    if (MedalSparkleFrames % 22 == 0) {
        // The bound keeps the negated value below within int range.
        const int halfWidth = std::clamp(Trunc(HalfWidth), -1000000, 1000000);
        const int dy = GetRandomInt(0, Trunc(HalfHeight));
        const int dx = GetRandomInt(-halfWidth, halfWidth);
        SpawnEffect({.x = DrawX + static_cast<float>(dx),
                     .y = DrawY + static_cast<float>(dy),
                     .kind = EffectKind::VariantParticle,
                     .speed = static_cast<float>(Sign()),
                     .angle = 49152,
                     .alpha = 150,
                     .alphaStep = -2,
                     .scale = 0.5f,
                     .life = 80});
    }
    // Restarting at 1 keeps the counter bounded; the sparkle gap across the restart is 23 counted
    // calls instead of 22.
    if (MedalSparkleFrames >= 9000) MedalSparkleFrames = 1;
}
