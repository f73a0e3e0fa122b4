// The placeholders' drawing: a dark outline of the hit box with a faint fill, and the type id above it.
#include "game/placeholder_object.h"

#include <cmath>
#include <string>

#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "game/camera.h"

namespace {

constexpr int kBlockSet = 28;                          // the wipe picture: its dark block
constexpr uint16_t kBoxPriority = 39790;               // among the stage objects
constexpr uint16_t kLabelPriority = kBoxPriority - 1;  // in front of the box
constexpr float kLine = 2.0f;                          // outline width, pixels

// Screen coordinates far outside the view are not drawn (and never reach an int conversion).
bool OnScreenish(float sx, float sy) {
    return std::isfinite(sx) && std::isfinite(sy) && std::fabs(sx) < 100000.0f && std::fabs(sy) < 100000.0f;
}

void DrawBoxAndId(const cEnemyObjectBase& o, int type) {
    const float sx = o.DrawX - g_Camera.X, sy = o.DrawY - g_Camera.Y;
    const float w = o.HalfWidth, h = o.HalfHeight;
    if (!OnScreenish(sx, sy) || !std::isfinite(w) || !std::isfinite(h)) return;
    const stRect block{0, 0, 20, 20};
    const float left = sx - w, top = sy - h;
    const stRect fill{left, top, 2 * w, 2 * h};
    DrawImageRect(kBlockSet, &block, &fill, kBoxPriority, stColor(60, 255, 255, 255));
    const stRect edges[4] = {{left, top, 2 * w, kLine},
                             {left, sy + h - kLine, 2 * w, kLine},
                             {left, top, kLine, 2 * h},
                             {sx + w - kLine, top, kLine, 2 * h}};
    for (const stRect& e : edges)
        DrawImageRect(kBlockSet, &block, &e, kBoxPriority, stColor(220, 255, 255, 255));
    const std::string digits = std::to_string(type);
    const std::u16string label(digits.begin(), digits.end());
    DrawFontText(0, label.c_str(), static_cast<int>(left) + 3, static_cast<int>(top) + 3, kLabelPriority,
                 stColor(0xFFFFFFFFu));
}

}  // namespace

cPlaceholderObject::cPlaceholderObject(eObjectClass cls, int type) : m_Class(cls), m_Type(type) {
    ApplyObjectRow(cls, *this);
}

void cPlaceholderObject::Draw() { DrawBoxAndId(*this, m_Type); }

void cPlaceholderBoss::Draw() { DrawBoxAndId(*this, m_Type); }
