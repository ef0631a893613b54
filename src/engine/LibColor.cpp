/*
 * Builds an RGB colour, alpha 255, from comma-separated text such as "255,128" (r 255, g 128, b
 * 0), each part read as a leading integer held to -65536..65536; Darken lowers each channel by n,
 * stopping at 0.
 */
#include "engine/LibColor.h"

#include "engine/ParseNumber.h"

#include <algorithm>

LibColor::LibColor(const std::string& text) : r(0), g(0), b(0), a(255)
{
    int* channels[] = {&r, &g, &b};
    size_t start = 0;
    for (int* channel : channels) {
        if (start > text.size())
            break;
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        *channel = std::clamp(LeadingInt(part), -65536, 65536);
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    }
}

void LibColor::Darken(int n)
{
    r = std::max(0, r - n);
    g = std::max(0, g - n);
    b = std::max(0, b - n);
}
