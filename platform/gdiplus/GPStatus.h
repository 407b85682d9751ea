#pragma once

// The status every drawing object keeps of its last failed or successful
// call: GetLastStatus answers it once and sets it back to Ok.

#include "platform/gdiplus/GdiPlusTypes.h"

class TGPStatus {
public:
    Status GetLastStatus() const
    {
        const Status status = FLastStatus;
        FLastStatus = Ok;
        return status;
    }

protected:
    // Keeps Status as the last one and returns it.
    Status SetStatus(Status status) const
    {
        FLastStatus = status;
        return status;
    }

private:
    mutable Status FLastStatus = Ok;
};
