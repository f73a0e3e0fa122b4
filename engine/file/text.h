// Text conversion: UTF-8 and code page 932 text of the game to UTF-16 units.
#pragma once

#include <string>

// Byte length of the UTF-8 sequence at p (decoded by platform/utf8.h): 0 for NUL, a byte 0xF5-0xFF or a
// lead followed by a continuation byte it forbids (overlong, surrogate, beyond U+10FFFF); 1 for ASCII,
// stray bytes 0x80-0xC1 and a lead not followed by a continuation byte; else 2-4, cut short where the
// continuation bytes end.
int GetUtf8CharLength(const char* p);
// Decodes the UTF-8 sequence at p into one UTF-16 unit (the low 16 bits for code points above
// U+FFFF). False for an invalid sequence.
bool DecodeUtf8Char(const char* p, char16_t* out);
// Code point at p: a high surrogate followed by a low surrogate gives the pair's code point; anything
// else the unit itself. Reads p[1] only after a high surrogate (NUL-terminated text stops there).
char32_t DecodeUtf16Char(const char16_t* p);
// The same, never reading at or beyond end.
char32_t DecodeUtf16Char(const char16_t* p, const char16_t* end);

// Selectors 2-11: 932, 936, 949, 950, 1200, 1201, 32765, 65001, 32766, 32767; 0 the multibyte and
// 1 the wide setting (each holding one of 2-11); other selectors give 0.
int GetCodePage(int selector);
// Sets the multibyte (selector 0) and wide (selector 1) settings; start-up selects 2 and 6.
void SetCodePageSettings(int multibyteSelector, int wideSelector);
// Converts multibyte text (code page 932 by default) to UTF-16; empty when nothing converts.
std::u16string ToWideString(const char* text);
void ToWideString(std::u16string& out, const char* text);
// UTF-16 <-> UTF-8 for paths (unpaired surrogates and bad UTF-8 stretches become U+FFFD).
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& text);
