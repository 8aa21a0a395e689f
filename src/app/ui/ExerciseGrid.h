#pragma once

#include <functional>

#include "app/Assets.h"
#include "kit/List.h"

namespace vlback {

// A scrolling grid of exercise thumbnails: one picture tile per thumbnail record, no
// labels, in rows that fill the width. Only the tiles in view are built; a tap on a tile
// tells onExercisePicked which record it shows. The preventative-care screens and the
// exercise library both show their collections in it.
class ExerciseGrid : public kit::List {
 public:
  // Padding and gaps are given in pixels of the real stage.
  struct Spacing {
    float padding = 0;
    float paddingTop = 0;
    float gap = 0;
  };

  ExerciseGrid(const Assets::ThumbCollection& thumbs, Spacing spacing);

  // The spacing every grid of the application uses: 20 x scale around and between the
  // tiles, 40 x scale above them on tablets.
  static Spacing standardSpacing(double scale, bool isOnTablet);

  // The record of the tile at `index`, or null when there is none.
  const Assets::ThumbRecord* thumbAt(std::size_t index) const;

  // Told of every tap on a tile, also on the tile picked last.
  std::function<void(const Assets::ThumbRecord&)> onExercisePicked;
};

}  // namespace vlback
