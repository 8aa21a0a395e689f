/*
 * Fills a table of cairo, librsvg, GObject and GLib function pointers by opening the shared
 * libraries at run time. get() hands out the one table of the process, while load() builds a table
 * from the library names it is given. Each function is looked up in the library that is opened
 * just before its group.
 */
#include "engine/vector/VectorLibrary.h"

#include "platform/LibraryLoader.h"

namespace engine {

// Callers share this table through a const pointer and do not own it. Failure comes back in the
// result, so it has to be checked before the pointer is used.
platform::Result<const VectorLibrary*> VectorLibrary::get() {
  return platform::processWideTable<VectorLibrary>();
}

// A function added to VectorFunctions needs its own VL_RESOLVE line here, in the group of the
// library that exports it. The names are a parameter, so a caller can load from other files than
// the defaults in Sonames.
platform::Result<VectorLibrary> VectorLibrary::load(const Sonames& sonames) {
  platform::LibraryLoader loader;
  VectorLibrary t{};
  const platform::SharedLibrary* cairo = loader.open(sonames.cairo);
  VL_RESOLVE(loader, cairo, t, cairo_arc);
  VL_RESOLVE(loader, cairo, t, cairo_close_path);
  VL_RESOLVE(loader, cairo, t, cairo_create);
  VL_RESOLVE(loader, cairo, t, cairo_destroy);
  VL_RESOLVE(loader, cairo, t, cairo_device_to_user_distance);
  VL_RESOLVE(loader, cairo, t, cairo_fill);
  VL_RESOLVE(loader, cairo, t, cairo_get_antialias);
  VL_RESOLVE(loader, cairo, t, cairo_get_matrix);
  VL_RESOLVE(loader, cairo, t, cairo_identity_matrix);
  VL_RESOLVE(loader, cairo, t, cairo_image_surface_create);
  VL_RESOLVE(loader, cairo, t, cairo_image_surface_get_data);
  VL_RESOLVE(loader, cairo, t, cairo_image_surface_get_height);
  VL_RESOLVE(loader, cairo, t, cairo_image_surface_get_stride);
  VL_RESOLVE(loader, cairo, t, cairo_image_surface_get_width);
  VL_RESOLVE(loader, cairo, t, cairo_line_to);
  VL_RESOLVE(loader, cairo, t, cairo_move_to);
  VL_RESOLVE(loader, cairo, t, cairo_new_path);
  VL_RESOLVE(loader, cairo, t, cairo_new_sub_path);
  VL_RESOLVE(loader, cairo, t, cairo_paint);
  VL_RESOLVE(loader, cairo, t, cairo_restore);
  VL_RESOLVE(loader, cairo, t, cairo_save);
  VL_RESOLVE(loader, cairo, t, cairo_scale);
  VL_RESOLVE(loader, cairo, t, cairo_set_antialias);
  VL_RESOLVE(loader, cairo, t, cairo_set_fill_rule);
  VL_RESOLVE(loader, cairo, t, cairo_set_line_cap);
  VL_RESOLVE(loader, cairo, t, cairo_set_line_join);
  VL_RESOLVE(loader, cairo, t, cairo_set_line_width);
  VL_RESOLVE(loader, cairo, t, cairo_set_source_rgba);
  VL_RESOLVE(loader, cairo, t, cairo_set_source_surface);
  VL_RESOLVE(loader, cairo, t, cairo_status);
  VL_RESOLVE(loader, cairo, t, cairo_status_to_string);
  VL_RESOLVE(loader, cairo, t, cairo_stroke);
  VL_RESOLVE(loader, cairo, t, cairo_surface_destroy);
  VL_RESOLVE(loader, cairo, t, cairo_surface_flush);
  VL_RESOLVE(loader, cairo, t, cairo_surface_status);
  VL_RESOLVE(loader, cairo, t, cairo_translate);
  // These work on the cairo contexts and surfaces made with the functions above, so both libraries
  // have to share one cairo.
  const platform::SharedLibrary* rsvg = loader.open(sonames.rsvg);
  VL_RESOLVE(loader, rsvg, t, rsvg_handle_get_geometry_for_layer);
  VL_RESOLVE(loader, rsvg, t, rsvg_handle_get_intrinsic_dimensions);
  VL_RESOLVE(loader, rsvg, t, rsvg_handle_get_intrinsic_size_in_pixels);
  VL_RESOLVE(loader, rsvg, t, rsvg_handle_new_from_data);
  VL_RESOLVE(loader, rsvg, t, rsvg_handle_render_document);
  VL_RESOLVE(loader, rsvg, t, rsvg_handle_render_layer);
  // librsvg handles are GObjects, and g_object_unref is how SvgDocument releases them.
  const platform::SharedLibrary* gobject = loader.open(sonames.gobject);
  VL_RESOLVE(loader, gobject, t, g_object_unref);
  // The errors that librsvg calls report are GLib's, to be freed with g_error_free.
  const platform::SharedLibrary* glib = loader.open(sonames.glib);
  VL_RESOLVE(loader, glib, t, g_error_free);
  // The table is moved into the result here, so t must not be used afterwards. The text is the
  // message for a failed load.
  return loader.finish(std::move(t), "vector drawing is unavailable");
}

}  // namespace engine
