#pragma once

#include <functional>
#include <memory>

#include "app/Assets.h"
#include "kit/List.h"

namespace vlback {

// A scrolling grid of exercise thumbnails: a kit list in the "exercise_grid_list" look
// (the theme styles a list by its exact kind, so the grid is a plain list), one picture
// tile per thumbnail record, no labels, in rows that fill the width. Only the tiles in
// view are built.
class ExerciseGrid {
 public:
  // Padding and gaps are given in pixels of the real stage.
  struct Spacing {
    float padding = 0;
    float paddingTop = 0;
    float gap = 0;
  };
  using OnPicked = std::function<void(const Assets::ThumbRecord&)>;

  // The grid of the collection; every tap on a tile, also on the tile tapped last, tells
  // onPicked which record it shows.
  static std::unique_ptr<kit::List> make(const Assets::ThumbCollection& thumbs, Spacing spacing,
                                         OnPicked onPicked);

  // The spacing every grid of the application uses: 20 x scale around and between the
  // tiles, 40 x scale above them on tablets.
  static Spacing standardSpacing(double scale, bool isOnTablet);

  // A tile shows no text: it is called by its exercise's name (any list of thumbnail
  // records).
  static void nameTiles(kit::List& grid);

  // The record of the grid's item at `index`, or null when there is none.
  static const Assets::ThumbRecord* thumbAt(const kit::List& grid, std::size_t index);
};

}  // namespace vlback
