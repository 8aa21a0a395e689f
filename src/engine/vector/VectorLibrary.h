#pragma once

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

#include "platform/LibraryTable.h"
#include "platform/Result.h"

namespace engine {

// The cairo, librsvg and GObject functions the vector drawings use. Only what these
// libraries declare is taken from their headers: the libraries themselves are loaded on
// first use, so they (and the dozens they depend on) cost the application's start nothing.
struct VectorFunctions {
  decltype(&::cairo_arc) cairo_arc;
  decltype(&::cairo_close_path) cairo_close_path;
  decltype(&::cairo_create) cairo_create;
  decltype(&::cairo_destroy) cairo_destroy;
  decltype(&::cairo_device_to_user_distance) cairo_device_to_user_distance;
  decltype(&::cairo_fill) cairo_fill;
  decltype(&::cairo_get_antialias) cairo_get_antialias;
  decltype(&::cairo_get_matrix) cairo_get_matrix;
  decltype(&::cairo_identity_matrix) cairo_identity_matrix;
  decltype(&::cairo_image_surface_create) cairo_image_surface_create;
  decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data;
  decltype(&::cairo_image_surface_get_height) cairo_image_surface_get_height;
  decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride;
  decltype(&::cairo_image_surface_get_width) cairo_image_surface_get_width;
  decltype(&::cairo_line_to) cairo_line_to;
  decltype(&::cairo_move_to) cairo_move_to;
  decltype(&::cairo_new_path) cairo_new_path;
  decltype(&::cairo_new_sub_path) cairo_new_sub_path;
  decltype(&::cairo_paint) cairo_paint;
  decltype(&::cairo_restore) cairo_restore;
  decltype(&::cairo_save) cairo_save;
  decltype(&::cairo_scale) cairo_scale;
  decltype(&::cairo_set_antialias) cairo_set_antialias;
  decltype(&::cairo_set_fill_rule) cairo_set_fill_rule;
  decltype(&::cairo_set_line_cap) cairo_set_line_cap;
  decltype(&::cairo_set_line_join) cairo_set_line_join;
  decltype(&::cairo_set_line_width) cairo_set_line_width;
  decltype(&::cairo_set_source_rgba) cairo_set_source_rgba;
  decltype(&::cairo_set_source_surface) cairo_set_source_surface;
  decltype(&::cairo_status) cairo_status;
  decltype(&::cairo_status_to_string) cairo_status_to_string;
  decltype(&::cairo_stroke) cairo_stroke;
  decltype(&::cairo_surface_destroy) cairo_surface_destroy;
  decltype(&::cairo_surface_flush) cairo_surface_flush;
  decltype(&::cairo_surface_status) cairo_surface_status;
  decltype(&::cairo_translate) cairo_translate;

  decltype(&::rsvg_handle_get_geometry_for_layer) rsvg_handle_get_geometry_for_layer;
  decltype(&::rsvg_handle_get_intrinsic_dimensions) rsvg_handle_get_intrinsic_dimensions;
  decltype(&::rsvg_handle_get_intrinsic_size_in_pixels) rsvg_handle_get_intrinsic_size_in_pixels;
  decltype(&::rsvg_handle_new_from_data) rsvg_handle_new_from_data;
  decltype(&::rsvg_handle_render_document) rsvg_handle_render_document;
  decltype(&::rsvg_handle_render_layer) rsvg_handle_render_layer;

  decltype(&::g_object_unref) g_object_unref;
  decltype(&::g_error_free) g_error_free;
};

class VectorLibrary : public platform::LibraryTable<VectorFunctions> {
 public:
  struct Sonames {
    std::string cairo = "libcairo.so.2";
    std::string rsvg = "librsvg-2.so.2";
    std::string gobject = "libgobject-2.0.so.0";
    std::string glib = "libglib-2.0.so.0";
  };

  // The table of the process, loaded on the first call; an error (the same each time)
  // when a library or one of its functions is missing.
  static platform::Result<const VectorLibrary*> get();
  static platform::Result<VectorLibrary> load(const Sonames& sonames);
};

}  // namespace engine
