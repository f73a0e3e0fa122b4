// The point and rectangle of the talk scene and its scripts, in screen pixels.
#pragma once

struct CADVPoint {
    float Px = 0, Py = 0;

    CADVPoint() = default;
    CADVPoint(float x, float y) : Px(x), Py(y) {}
    void set(float x, float y) {
        Px = x;
        Py = y;
    }
};

struct CADVRect {
    CADVPoint p;   // top-left corner
    float Sx = 0;  // width
    float Sy = 0;  // height

    CADVRect() = default;
    CADVRect(float x, float y, float w, float h) : p(x, y), Sx(w), Sy(h) {}
    // Position (x, y) and the size (w, h) times `scale`.
    void set(float x, float y, float w, float h, float scale) {
        p.set(x, y);
        Sx = w * scale;
        Sy = h * scale;
    }
};
