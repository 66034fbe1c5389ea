/*
 * Nothing is painted: each override appends one DrawCall to a shared list, in call order.
 * CreateFont hands out handles, SelectFont keeps the current one, and TextOut stamps it on its
 * entry, so a test can trace a text back to the CreateFont entry with the same handle. GetPixel
 * answers a colour the test can set beforehand.
 */
#pragma once
// A drawing context that records every call, for checking what the display
// routines draw and where.

#include <string>
#include <vector>

#include "shell/framework/drawing_context.h"

namespace rpn::shell::testing {

// The overrides fill this by position, so moving a field here shifts the values in their push_back
// calls.
struct DrawCall {
    std::string op;  // "GetPixel", "SetTextColor", "SetBkColor", "CreateFont", ...
    int x = 0;
    int y = 0;
    std::u16string text;  // TextOut
    Rgb color;            // SetTextColor, SetBkColor
    FontSpec font;        // CreateFont
    // The font made, selected or deleted; for TextOut the one selected at that moment, 0 if none
    // was.
    FontHandle handle = 0;
};

class RecordingDrawingContext final : public DrawingContext {
public:
    Rgb pixel{180, 241, 235};  // what GetPixel answers
    std::vector<DrawCall> calls;

    Rgb GetPixel(int x, int y) override {
        calls.push_back({"GetPixel", x, y, {}, {}, {}, 0});
        return pixel;
    }
    void SetTextColor(Rgb color) override {
        calls.push_back({"SetTextColor", 0, 0, {}, color, {}, 0});
    }
    void SetBkColor(Rgb color) override { calls.push_back({"SetBkColor", 0, 0, {}, color, {}, 0}); }
    FontHandle CreateFont(const FontSpec& spec) override {
        const FontHandle handle = next_++;
        calls.push_back({"CreateFont", 0, 0, {}, {}, spec, handle});
        return handle;
    }
    FontHandle SelectFont(FontHandle font) override {
        calls.push_back({"SelectFont", 0, 0, {}, {}, {}, font});
        // The earlier handle goes back to the caller so it can be restored: with a first font 1,
        // SelectFont(1) returns 0 and SelectFont(0) then returns 1.
        const FontHandle previous = current_;
        current_ = font;
        return previous;
    }
    void DeleteFont(FontHandle font) override {
        calls.push_back({"DeleteFont", 0, 0, {}, {}, {}, font});
    }
    void TextOut(int x, int y, TextView text) override {
        calls.push_back({"TextOut", x, y, std::u16string(text), {}, {}, current_});
    }
    // Only the target corner is kept; the size, image and source offset are dropped.
    void BitBlt(int x, int y, int, int, const QImage&, int, int) override {
        calls.push_back({"BitBlt", x, y, {}, {}, {}, 0});
    }

    std::vector<DrawCall> TextCalls() const {
        std::vector<DrawCall> out;
        for (const DrawCall& call : calls) {
            if (call.op == "TextOut") out.push_back(call);
        }
        return out;
    }

private:
    FontHandle current_ = 0;
    FontHandle next_ = 1;
};

}  // namespace rpn::shell::testing
