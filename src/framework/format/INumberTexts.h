// INumberTexts: a part of a screen that writes amounts or durations. While its screen is open, a change of the
// language's decimals has it write them again, so what the player reads never mixes the old separator and the new.
#pragma once

namespace bw {

class INumberTexts {
 public:
  virtual ~INumberTexts() = default;
  // Writes every number it shows again, as it wrote them first, in the formatter's separator of now.
  virtual void WriteNumbers() = 0;
};

}  // namespace bw
