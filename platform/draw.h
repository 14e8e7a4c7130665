/*
 * Declares the calls that draw lines, boxes, circles and pixels, each taking a presence word whose
 * bits say which optional arguments were given or are relative.
 */
#pragma once

#include <cstdint>

// Lines, boxes, circles and pixels on the page that drawing acts on.

inline constexpr int32_t line_first_given = 1;
// Bits of line_draw's presence word; the shape codes below are plain values for the shape
// argument, not bits.
inline constexpr int32_t line_second_relative = 2;
inline constexpr int32_t line_first_relative = 4;
inline constexpr int32_t line_colour_given = 8;
inline constexpr int32_t line_style_given = 16;
inline constexpr int32_t line_shape_line = 0;
inline constexpr int32_t line_shape_box = 1;
inline constexpr int32_t line_shape_filled_box = 2;
void line_draw(float x1, float y1, float x2, float y2, uint32_t colour, int32_t shape, uint32_t style,
               int32_t presence);

// Bits of circle_draw's presence word, one for each optional argument and one for a relative
// centre.
inline constexpr int32_t circle_centre_relative = 1;
inline constexpr int32_t circle_colour_given = 2;
inline constexpr int32_t circle_start_given = 4;
inline constexpr int32_t circle_end_given = 8;
inline constexpr int32_t circle_aspect_given = 16;
void circle_draw(double x, double y, double radius, uint32_t colour, double start_angle, double end_angle,
                 double aspect, int32_t presence);

inline constexpr int32_t pixel_relative = 1;
inline constexpr int32_t pixel_colour_given = 2;
void pixel_set(float x, float y, uint32_t colour, int32_t presence);
