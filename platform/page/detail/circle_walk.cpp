#include "platform/page/detail/circle_walk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// A stretch begins this far, in pixels and then in steps, before any mirror
// of the quarter can reach the page.
constexpr double margin_pixels = 2;
constexpr double margin_steps = 4;
// An upper bound for one stretch, far above what the page can hold.
constexpr double stretch_steps_limit = 1 << 22;

struct Interval {
  double low;
  double high;
  bool empty() const { return !(low <= high); }
};

// The angles in the quarter at which radius * cos(angle) lies in `offsets`.
Interval angles_where_cos(Interval offsets, double radius) {
  if (offsets.high < 0 || offsets.low > radius + 1) return {1, 0};
  if (radius == 0) return {0, pi / 2};
  return {std::acos(std::clamp(offsets.high / radius, 0.0, 1.0)),
          std::acos(std::clamp(offsets.low / radius, 0.0, 1.0))};
}

// The angles in the quarter at which radius * sin(angle) lies in `offsets`.
Interval angles_where_sin(Interval offsets, double radius) {
  if (offsets.high < 0 || offsets.low > radius + 1) return {1, 0};
  if (radius == 0) return {0, pi / 2};
  return {std::asin(std::clamp(offsets.low / radius, 0.0, 1.0)),
          std::asin(std::clamp(offsets.high / radius, 0.0, 1.0))};
}

struct Offset {
  double x;
  double y;
};

// The quarter offsets that the walk of a small whole circle plots, and the
// pixels that they give in all four quarters, each once.
struct KeptOutline {
  double radius_x = -1;
  double radius_y = -1;
  double steps = -1;
  size_t quarter_count = 0;
  std::array<Offset, 64> quarter;
  size_t count = 0;
  std::array<PixelOffset, 4 * 64> pixels;
  int32_t reach_x = 0;
  int32_t reach_y = 0;
  // The same pixels row by row, eight rows of eight pixels, when they fit
  // there: a stamp then takes eight rows whatever the radius.
  bool in_rows = false;
  Page::StampRows rows;
};

// A whole circle of up to this many steps in its quarter (a radius of about
// 38) is walked once for its radii and its offsets kept: the plotter draws
// the same few rings again and again.
constexpr double kept_walk_steps = 60;
constexpr size_t kept_outlines = 8;

class Walk {
public:
  Walk(Page &page, const CircleOutline &outline, uint8_t attribute, KeptOutline *kept = nullptr)
      : page_(page), o_(outline), attribute_(attribute), kept_(kept),
        delta_(outline.steps > 0 ? (pi / 2) / outline.steps : 0), cos_delta_(std::cos(delta_)),
        sin_delta_(std::sin(delta_)) {}

  void run(double whole_walk_steps) {
    if (o_.steps <= whole_walk_steps) {
      stretch(0, o_.steps);
      return;
    }
    for (const Interval &s : stretches_near_page()) stretch(s.low, s.high);
  }

private:
  Offset offset(double c, double s) const {
    return {std::trunc(c * o_.radius_x + 0.5), std::trunc(s * o_.radius_y - 0.5)};
  }

  // Steps `first` to `last` of the walk, as if the walk began at `first`.
  void stretch(double first, double last) {
    double c = 1.0;
    double s = 0.0;
    if (first > 0) {
      const double length =
          std::exp(first / 2 * std::log1p(std::fma(cos_delta_, cos_delta_, -1) + sin_delta_ * sin_delta_));
      const double angle = first * std::atan2(sin_delta_, cos_delta_);
      c = length * std::cos(angle);
      s = -length * std::sin(angle);
    }
    Offset previous = offset(c, s);
    plot(previous, first);
    Offset plotted = previous;
    const auto count = static_cast<int64_t>(last - first);
    for (int64_t j = 1; j <= count; ++j) {
      const double turned_c = c * cos_delta_ + s * sin_delta_;
      s = s * cos_delta_ - c * sin_delta_;
      c = turned_c;
      const Offset current = offset(c, s);
      if (std::fabs(current.x - plotted.x) > 1 || std::fabs(current.y - plotted.y) > 1) {
        plot(previous, first + static_cast<double>(j - 1));
        plotted = previous;
      }
      previous = current;
    }
    if (last == o_.steps) plot(previous, last);
  }

  void plot(Offset q, double step) {
    if (kept_ != nullptr) {
      kept_->quarter[kept_->quarter_count++] = q;
      return;
    }
    const double angle = step * delta_;
    put(o_.centre_x + q.x, o_.centre_y + q.y, angle);
    put(o_.centre_x - q.x, o_.centre_y + q.y, pi - angle);
    put(o_.centre_x - q.x, o_.centre_y - q.y, pi + angle);
    put(o_.centre_x + q.x, o_.centre_y - q.y, 2 * pi - angle);
  }

  void put(double x, double y, double angle) {
    if (!o_.full && !in_arc(angle)) return;
    if (!(x >= 0 && x < page_.width && y >= 0 && y < page_.height)) return;
    page_.set(static_cast<int32_t>(x), static_cast<int32_t>(y), attribute_);
  }

  // An arc whose start lies above its end runs through angle 0.
  bool in_arc(double angle) const {
    if (o_.start_angle <= o_.end_angle) return angle >= o_.start_angle && angle <= o_.end_angle;
    return angle >= o_.start_angle || angle <= o_.end_angle;
  }

  // The stretches of steps near which some mirror of the quarter lands on the page, merged.
  std::vector<Interval> stretches_near_page() const {
    const double w = page_.width - 1.0;
    const double h = page_.height - 1.0;
    const double rx = std::fabs(o_.radius_x);
    const double ry = std::fabs(o_.radius_y);
    std::vector<Interval> found;
    for (const double sx : {1.0, -1.0}) {
      for (const double sy : {1.0, -1.0}) {
        // Offset magnitudes that put this mirror on the page.
        const Interval u = sx > 0 ? Interval{-o_.centre_x, w - o_.centre_x} : Interval{o_.centre_x - w, o_.centre_x};
        const Interval v = sy > 0 ? Interval{-o_.centre_y, h - o_.centre_y} : Interval{o_.centre_y - h, o_.centre_y};
        const Interval by_x = angles_where_cos({u.low - margin_pixels, u.high + margin_pixels}, rx);
        const Interval by_y = angles_where_sin({v.low - margin_pixels, v.high + margin_pixels}, ry);
        const Interval angles{std::max(by_x.low, by_y.low), std::min(by_x.high, by_y.high)};
        if (by_x.empty() || by_y.empty() || angles.empty()) continue;
        const double first = std::max(0.0, std::floor(angles.low / delta_) - margin_steps);
        const double last =
            std::min({o_.steps, std::ceil(angles.high / delta_) + margin_steps, first + stretch_steps_limit});
        if (first <= last) found.push_back({first, last});
      }
    }
    std::sort(found.begin(), found.end(), [](const Interval &a, const Interval &b) { return a.low < b.low; });
    std::vector<Interval> merged;
    for (const Interval &s : found) {
      if (!merged.empty() && s.low <= merged.back().high + 1)
        merged.back().high = std::max(merged.back().high, s.high);
      else
        merged.push_back(s);
    }
    return merged;
  }

  Page &page_;
  const CircleOutline &o_;
  uint8_t attribute_;
  KeptOutline *kept_; // when set, the walk only notes the offsets it plots
  double delta_;
  double cos_delta_;
  double sin_delta_;
};

// Walks a whole circle once and keeps what it plots in `k`.
void keep(KeptOutline &k, Page &page, const CircleOutline &outline) {
  k.quarter_count = 0;
  Walk(page, outline, 0, &k).run(outline.steps);
  // One colour for every pixel of a circle: which offset sets a pixel, and
  // how often, does not matter.
  k.count = 0;
  k.reach_x = 0;
  k.reach_y = 0;
  for (size_t i = 0; i < k.quarter_count; ++i) {
    const auto x = static_cast<int32_t>(k.quarter[i].x);
    const auto y = static_cast<int32_t>(k.quarter[i].y);
    for (const PixelOffset p : {PixelOffset{x, y}, {-x, y}, {-x, -y}, {x, -y}}) k.pixels[k.count++] = p;
    k.reach_x = std::max(k.reach_x, std::abs(x));
    k.reach_y = std::max(k.reach_y, std::abs(y));
  }
  const auto end = k.pixels.begin() + static_cast<std::ptrdiff_t>(k.count);
  std::sort(k.pixels.begin(), end);
  k.count = static_cast<size_t>(std::unique(k.pixels.begin(), end) - k.pixels.begin());
  k.in_rows = k.reach_x < 4 && k.reach_y < 4;
  if (k.in_rows) {
    std::array<std::array<uint8_t, 8>, 8> rows{};
    for (size_t i = 0; i < k.count; ++i)
      rows[static_cast<size_t>(k.pixels[i].y + k.reach_y)][static_cast<size_t>(k.pixels[i].x + k.reach_x)] = 0xFF;
    std::memcpy(k.rows.data(), rows.data(), sizeof rows);
  }
  k.radius_x = outline.radius_x;
  k.radius_y = outline.radius_y;
  k.steps = outline.steps;
}

// The kept offsets of a whole circle's walk, walked now when they are not kept.
const KeptOutline &kept_outline(Page &page, const CircleOutline &outline) {
  thread_local std::array<KeptOutline, kept_outlines> kept;
  thread_local size_t next = 0;
  for (const KeptOutline &k : kept)
    if (k.radius_x == outline.radius_x && k.radius_y == outline.radius_y && k.steps == outline.steps) return k;
  KeptOutline &k = kept[next];
  next = (next + 1) % kept.size();
  keep(k, page, outline);
  return k;
}

void stamp(Page &page, int32_t x, int32_t y, const KeptOutline &kept, uint8_t attribute) {
  page.stamp(x, y, std::span(kept.pixels.data(), kept.count), kept.in_rows ? &kept.rows : nullptr, kept.reach_x,
             kept.reach_y, attribute);
}

} // namespace

void circle_outline_pixels(Page &page, const CircleOutline &outline, uint8_t attribute, double whole_walk_steps) {
  // Beyond this a centre is far off the page for any kept outline.
  constexpr double centre_limit = 1 << 30;
  if (!outline.full || outline.steps > kept_walk_steps || !(std::fabs(outline.centre_x) < centre_limit) ||
      !(std::fabs(outline.centre_y) < centre_limit)) {
    Walk(page, outline, attribute).run(whole_walk_steps);
    return;
  }
  stamp(page, static_cast<int32_t>(outline.centre_x), static_cast<int32_t>(outline.centre_y),
        kept_outline(page, outline), attribute);
}

void circle_round_pixels(Page &page, int32_t x, int32_t y, int32_t radius, uint8_t attribute) {
  // Found by their radius alone, apart from the other kept outlines.
  thread_local std::array<KeptOutline, static_cast<size_t>(circle_round_radius_limit) + 1> round;
  KeptOutline &kept = round[static_cast<size_t>(radius)];
  if (kept.steps < 0) [[unlikely]] {
    CircleOutline outline;
    outline.radius_x = radius;
    outline.radius_y = radius;
    outline.steps = circle_quarter_steps(radius);
    keep(kept, page, outline);
    if (kept.in_rows) circle_round_rows[static_cast<size_t>(radius)] = {kept.rows, kept.reach_x, kept.reach_y};
  }
  stamp(page, x, y, kept, attribute);
}
