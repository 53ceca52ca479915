// Font: a font file named by a data asset in content; the face opens on first use through the Fonts service.
//   GameFont: {type: Font, file: Mplus1-ExtraBold.otf}
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/text/Fonts.h"

namespace bw {

class Font : public Asset {
 public:
  void Describe(Fields& fields) override { fields("file", file); }
  // The opened face; throws FontError when the file is missing.
  FontFace& Face(Fonts& fonts) {
    if (!_face) _face = &fonts.Open(file);
    return *_face;
  }

  std::string file;  // a file name found in the system's font folders, or a path

 private:
  FontFace* _face = nullptr;
};

}  // namespace bw
