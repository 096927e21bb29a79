#pragma once

#include <cstdint>

class CUniversalEditCtrl;

enum class NQEditEndReason : int32_t { None = 0, Escape = 1, Enter = 2 };

// How an in-place editor reports to its owner, who may delete it during the call.
class IUniversalEditNotification {
public:
    enum class Reason : int32_t {
        Navigate = 0,  // The key should move the edit to another cell.
        EndedByKey = 1,
        FocusLeft = 2,
        ValueChanged = 3,
        DropDownOpening = 4,
    };

    virtual bool Notify(CUniversalEditCtrl& editor, Reason reason, uint32_t key) = 0;

protected:
    ~IUniversalEditNotification() = default;
};
