// ArrowGround: a picture that a tutorial arrow and its word may stand on, as on the panel under it: a placeholder
// such as a manager corner's empty seat, which only says that the button beside it has something to fill, or a
// floor's soft shadow. One may be ground to the picture alone, as the corner's card is: the word keeps off it, its
// whole size counting wherever it touches, so it never reads as the card's caption.
#pragma once
#include "engine/scene/Component.h"

namespace bw {

class ArrowGround : public Component {
 public:
  void Describe(Fields& f) override { f("_word", _word); }
  // Whether the word may stand on it too.
  bool Word() const { return _word; }

 private:
  bool _word = true;
};

}  // namespace bw
