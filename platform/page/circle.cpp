/*
 * Draws a circle, an ellipse or an arc with the pen taken for the call. Angles are checked first,
 * and the centre becomes the last point even when nothing is then drawn. The radius splits into
 * horizontal and vertical radii by the aspect, and a negative angle adds a radius line from the
 * centre to that end. The outline is walked by circle_outline_pixels under the page's guard, and
 * the page version then grows.
 */
#include "platform/page/detail/circle_walk.h"
#include "platform/page/detail/draw_support.h"
#include "platform/page/detail/line_raster.h"
#include "platform/page/draw.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// A radius line from the centre pixel to the outline point at `angle`.
void radius_line(Page &page, const CircleOutline &o, double angle, uint8_t attribute) {
  const double x = pixel_clamp(o.centre_x + pixel_round_away(std::cos(angle) * o.radius_x));
  const double y = pixel_clamp(o.centre_y - pixel_round_away(std::sin(angle) * o.radius_y));
  line_pixels(page, static_cast<int64_t>(pixel_clamp(o.centre_x)), static_cast<int64_t>(pixel_clamp(o.centre_y)),
              static_cast<int64_t>(x), static_cast<int64_t>(y), attribute, 0xFFFF);
}

} // namespace

void circle_draw_walked(double x, double y, double radius, uint32_t colour, double start_angle, double end_angle,
                        double aspect, CirclePresence presence) {
  const std::optional<Pen> pen = pen_take(colour, has(presence, circle_colour_given));
  if (!pen) return;
  Page &page = pen->page;
  const double start = has(presence, circle_start_given) ? start_angle : 0.0;
  const double end = has(presence, circle_end_given) ? end_angle : two_pi;
  // An angle that is no number is as illegal as one beyond a full turn.
  if (!(std::fabs(start) <= two_pi) || !(std::fabs(end) <= two_pi)) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  std::tie(x, y) = pen->point(x, y, has(presence, circle_centre_relative));
  page.last_x = static_cast<float>(x);
  page.last_y = static_cast<float>(y);

  const double r = std::fabs(radius);
  const bool aspect_given = has(presence, circle_aspect_given);
  double radius_x = r;
  double radius_y = r;
  // An aspect below 1 shortens the vertical radius and one above 1 the horizontal: radius 100 with
  // aspect 0.5 gives 100 across and 50 down, while aspect 2 gives 50 across and 100 down.
  if (aspect_given && aspect < 1) radius_y = r * aspect;
  if (aspect_given && aspect > 1) radius_x = r / aspect;
  const double steps = circle_quarter_steps(r);
  // A centre, radius or aspect that is no finite number puts the circle nowhere.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius_x) || !std::isfinite(radius_y) ||
      !std::isfinite(steps) || (aspect_given && std::isnan(aspect)))
    return;
  const double reach_x = std::fabs(radius_x) + 0.5;
  const double reach_y = std::fabs(radius_y) + 0.5;
  // A circle whose reach, radius plus half a pixel, lies wholly off the page draws nothing, though
  // the last point has already moved.
  if (x + reach_x < 0 || x - reach_x > page.width - 1 || y + reach_y < 0 || y - reach_y > page.height - 1) return;

  page.draw_colour = pen->colour;
  const uint8_t attribute = page_attribute(page, pen->colour);
  CircleOutline outline;
  outline.centre_x = pixel_round_away(x);
  outline.centre_y = pixel_round_away(y);
  outline.radius_x = radius_x;
  outline.radius_y = radius_y;
  outline.steps = steps;
  // Only a call given neither angle draws the full outline.
  outline.full = !has(presence, circle_start_given | circle_end_given);
  // The walk uses the angles' magnitudes; their signs only chose the radius lines.
  outline.start_angle = std::fabs(start);
  outline.end_angle = std::fabs(end);

  PageGuard guard(page);
  if (start < 0) radius_line(page, outline, outline.start_angle, attribute);
  if (end < 0) radius_line(page, outline, outline.end_angle, attribute);
  circle_outline_pixels(page, outline, attribute);
  ++page.version;
}
