#include "core/object/reference_counted.h"

int CReferenceCountedObject::AddRef() {
    return ++m_references;
}

int CReferenceCountedObject::Release() {
    const int remaining = --m_references;
    if (remaining <= 0) {
        m_references = 1;  // A reference taken and dropped during destruction must not delete the object again.
        delete this;
    }
    return remaining;
}
