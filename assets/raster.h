// A floating-point picture that the painters draw into before it becomes an Allegro bitmap.
#pragma once

#include <allegro5/allegro.h>

#include <functional>
#include <vector>

struct colour {
    float r, g, b;
};

// colour helpers
colour mix(colour a, colour b, float t);
colour scaled(colour c, float f);
colour lifted(colour c, float amount);  // towards white by amount (0..1)

struct pixel {
    colour c;
    float a;  // coverage, 0..1; the sheet keeps every pixel at 1
};

// A coverage shape: signed distance in pixels, negative inside.
using distance_field = std::function<float(float x, float y)>;
using shader = std::function<colour(float x, float y)>;

float rounded_box_distance(float x, float y, float x0, float y0, float x1, float y1, float radius);
float circle_distance(float x, float y, float cx, float cy, float radius);

class raster {
  public:
    raster(int width, int height, colour fill, float alpha = 1.0f);

    int width() const { return width_; }
    int height() const { return height_; }
    pixel &at(int x, int y) { return pixels_[y * width_ + x]; }
    const pixel &at(int x, int y) const { return pixels_[y * width_ + x]; }

    void blend(int x, int y, colour c, float coverage);
    void fill_rect(int x, int y, int w, int h, colour c);
    void fill_rect_shaded(int x, int y, int w, int h, const shader &paint);
    // Paints the shape with anti-aliased edges, shading each pixel centre it touches.
    void fill_shape(int x, int y, int w, int h, const distance_field &shape, const shader &paint);
    void copy_from(const raster &source, int sx, int sy, int w, int h, int dx, int dy);

    // Writes 8-bit pixels into a new memory bitmap; alpha is kept only when asked for.
    ALLEGRO_BITMAP *to_bitmap(bool keep_alpha) const;

  private:
    int width_, height_;
    std::vector<pixel> pixels_;
};
