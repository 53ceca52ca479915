// Limits on data from outside the program (saves, preferences, remote documents, content), far above anything
// the game writes or ships: a file past them is damaged, refused before any recursive walk or large allocation.
#pragma once
#include <cstddef>
#include <string_view>

namespace bw {

// Levels of arrays and objects (maps and sequences in content).
inline constexpr int kMaxNesting = 64;
// Content nests its object trees deeper than any save does.
inline constexpr int kMaxContentNesting = 256;
// Bytes of one save file or remote document.
inline constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

// Whether a JSON text opens more than limit arrays and objects inside one another (brackets in strings aside).
bool JsonNestsDeeperThan(std::string_view text, int limit);

}  // namespace bw
