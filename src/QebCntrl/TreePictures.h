#pragma once
// The 27 pictures the check-box tree starts with, 16 by 16 on white, in the
// order and under the keys hosts address them by.

namespace QebCntrl {

class ImageList;

namespace TreePictures {

void Fill(ImageList& list);

}  // namespace TreePictures
}  // namespace QebCntrl
