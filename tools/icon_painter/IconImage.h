// tools/icon_painter/IconImage.h — turns the rendered square into application icons: a rounded
// square with clear corners, a soft shadow under it, scaled down to each size of the icon theme.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // straight (not premultiplied) alpha, rows from the top

    static std::optional<IconImage> ReadPng(const std::filesystem::path& file);
    bool WritePng(const std::filesystem::path& file) const;

    // The square picture inside a rounded square on a clear background, with a margin round it
    // for a soft shadow; the result has this image's size.
    IconImage RoundedSquare() const;
    // The image scaled to size x size pixels, filtered in linear light, with its alpha weighed in.
    IconImage Scaled(int size) const;
};
