// Face-mark motion: an added text may hold an animation between two 0x01 bytes, its frames
// separated by the bytes 0x02 to 0x07. The stored line shows one frame at a time.
#pragma once

#include <string>
#include <vector>

namespace corvel {

struct TMotionEntry {
  int start = 0;  // 0-based byte offset of the frame in the stored text
  int width = 0;  // the widest frame; every frame is shown padded to it
  int frame = 1;  // 1-based number of the frame shown
  std::vector<std::string> frames;
};

// Finds the animation of `text`. With both 0x01 bytes present the text becomes the bytes before
// the animation, the first frame padded to the widest and the bytes after it, `entry` is filled
// and true returned; otherwise the text and the entry stay as they are.
bool ParseMotion(std::string& text, TMotionEntry& entry);

// Shows the next frame (after the last, the first again) in `text`, over the frame's own bytes
// (before a trailing continuation marker, as far as the text reaches); false when there is
// nothing to rewrite (no frames, or the text no longer reaches the frame's start).
bool NextMotionFrame(std::string& text, TMotionEntry& entry);

}  // namespace corvel
