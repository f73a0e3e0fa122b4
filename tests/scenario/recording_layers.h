// Recording stand-ins for the talk scene's two back ends: every call lands in one log, in order, so a
// test sees what drawables and the draw list asked to draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"

// Both layers append RecordedCall entries to a CallLog passed in by pointer; given the same log,
// they show how pictures, glyphs, font changes and frame hooks interleave. The what field tells
// which other fields were filled, and the rest keep their defaults. The four picture calls all end
// in DrawImageRotated, so each leaves exactly one entry. Neither layer owns the log, so it must
// outlive their recording calls. Nothing real stands behind them: picture loads give null and
// measuring fails.
struct RecordedCall {
    std::string what;  // "image", "char", "color", "font", "pre", "post", "finish"
    const stImageSet* picture = nullptr;
    CADVRect dst, src;
    int32_t layer = 0;
    uint32_t argb = 0;
    double angle = 0;
    bool mirror = false;
    std::string text;
    float x = 0, y = 0;
    int size = 0, flags = 0;
};

using CallLog = std::vector<RecordedCall>;

// With a null log it draws and records nothing (benchmarks and fuzz targets that only lay text out).
class RecordingDrawLayer : public IDrawPhysicalLayer {
public:
    explicit RecordingDrawLayer(CallLog* log) : m_log(log) {}
    stImageSet* CreateScreen(int32_t, int32_t) override { return nullptr; }
    stImageSet* LoadImage(const std::string&) override { return nullptr; }
    void ReleaseImage(stImageSet*) override {}
    void DrawImage(stImageSet* p, const CADVRect& dst, int32_t layer, const CADVRect& src, uint32_t c,
                   bool m) override {
        // A plain draw is logged with angle 0, so the log cannot tell it from a rotated draw at
        // angle 0.
        DrawImageRotated(p, dst, layer, src, c, 0, m);
    }
    void DrawImageAt(stImageSet* p, float x, float y, int32_t layer, const CADVRect& src, uint32_t c,
                     bool m) override {
        // The source cell's size becomes the destination size: a 24 x 12 cell at (7, 9) is logged
        // with the rectangle 7, 9, 24, 12.
        DrawImageRotated(p, CADVRect(x, y, src.Sx, src.Sy), layer, src, c, 0, m);
    }
    void DrawImageRotated(stImageSet* p, const CADVRect& dst, int32_t layer, const CADVRect& src, uint32_t c,
                          double radians, bool m) override {
        RecordedCall call;
        call.what = "image";
        call.picture = p;
        call.dst = dst;
        call.src = src;
        call.layer = layer;
        call.argb = c;
        call.angle = radians;
        call.mirror = m;
        if (m_log) m_log->push_back(call);
    }
    void DrawImageRotatedAt(stImageSet* p, float x, float y, int32_t layer, const CADVRect& src, uint32_t c,
                            double radians, bool m) override {
        DrawImageRotated(p, CADVRect(x, y, src.Sx, src.Sy), layer, src, c, radians, m);
    }

private:
    CallLog* m_log;
};

// Drawing, font, colour and frame-hook calls write through the log pointer directly, so they need
// a real log; measuring and the getters do not touch it.
class RecordingFontLayer : public IFontPhysicalLayer {
public:
    explicit RecordingFontLayer(CallLog* log) : m_log(log) {}
    void PreDraw() override { Push("pre"); }
    void PostDraw() override { Push("post"); }
    void FinishDraw() override { Push("finish"); }
    void DrawChar(const char* utf8, float x, float y, int32_t layer, uint32_t argb) override {
        RecordedCall call;
        call.what = "char";
        // Copies the bytes, so the entry stays valid after the caller's buffer changes; utf8 must
        // be a zero-terminated string, not null.
        call.text = utf8;
        call.x = x;
        call.y = y;
        call.layer = layer;
        call.argb = argb;
        m_log->push_back(call);
    }
    // The width and height are left untouched, so a caller keeps whatever it had put there.
    bool MeasureChar(const char*, int32_t*, int32_t*) override { return false; }
    bool SetFont(int16_t size, int16_t flags) override {
        RecordedCall call;
        call.what = "font";
        call.size = size;
        // Going through uint16_t keeps bit 15 from turning the value negative: flags passed as
        // -32768 are logged as 32768 (0x8000).
        call.flags = static_cast<uint16_t>(flags);
        m_log->push_back(call);
        // Any size and style is accepted, so no font has to be loaded first.
        return true;
    }
    bool SetColor(uint32_t argb) override {
        RecordedCall call;
        call.what = "color";
        call.argb = argb;
        m_log->push_back(call);
        return true;
    }
    // The getters do not follow SetFont or SetColor; what was set can be read only from the log.
    int16_t GetFontSize() override { return 0; }
    int16_t GetFontFlags() override { return 0; }
    uint32_t GetColor() override { return 0; }

private:
    void Push(const char* what) {
        RecordedCall call;
        call.what = what;
        m_log->push_back(call);
    }
    CallLog* m_log;
};
