#pragma once

namespace qf {

// Refuses, before anything is allocated, a picture whose decoded frame
// (4 bytes a pixel) would not fit the memory budget: throws
// AppError("システムリソースが足りません"). Negative sizes count as bad data.
void CheckPictureFitsBudget(long long width, long long height);

}  // namespace qf
