/*
 * Keeps a surface's two images as a ring, with m_current marking the one in use, and holds their
 * memory against the budget. m_count stays 0 until both images exist, and the lookups depend on
 * it, so a surface without images answers with null or an empty size.
 */
#include "vis2d/vis_buffer.h"

#include "runtime/app/images.h"

bool CDibBuffer::Create(NQSize size, CVisMemoryBudget* budget) {
    // Gives the old share back first, so that old and new images are not held together.
    Destroy();
    if (!IsReasonableImageSize(size) || !m_share.Hold(budget, BytesFor(size)))
        return false;
    for (NQOwned<INQImage>& image : m_images) {
        image = CreateImage();
        if (image)
            image->SetOffscreen(true);
        if (!image || !image->Create(size.cx, size.cy)) {
            Destroy();
            return false;
        }
        image->Fill(kColorBlack);
    }
    m_count = static_cast<int>(m_images.size());
    return true;
}

void CDibBuffer::Destroy() {
    m_images = {};
    m_current = 0;
    m_count = 0;
    m_share.Release();
}

void CDibBuffer::ClearCurrent() {
    if (INQImage* image = GetImage(kCurrentImage))
        image->Fill(kColorBlack);
}

INQImage* CDibBuffer::GetImage(int relativeIndex) const {
    // With two images, -1, 0 and 1 pass. With none, no index does, which also keeps the modulo
    // below from dividing by zero.
    if (relativeIndex <= -m_count || relativeIndex >= m_count)
        return nullptr;
    // From image 0, index -1 gives (0 - 1 + 2) % 2 = 1.
    return m_images[(m_current + relativeIndex + m_count) % m_count].get();
}

uint32_t* CDibBuffer::GetBits(int relativeIndex) const {
    INQImage* image = GetImage(relativeIndex);
    return image ? image->GetBits() : nullptr;
}

HDC CDibBuffer::GetDC(int relativeIndex) const {
    INQImage* image = GetImage(relativeIndex);
    return image ? image->GetDC() : nullptr;
}

const BITMAPINFO* CDibBuffer::GetBitmapInfo() const {
    return HasImages() ? m_images[0]->GetBitmapInfo() : nullptr;
}

NQSize CDibBuffer::GetSize() const {
    return HasImages() ? m_images[0]->GetSize() : NQSize{};
}

int CDibBuffer::Advance() {
    if (++m_current >= m_count)
        m_current = 0;
    return 0;
}

CVisBufferHelper::CVisBufferHelper(IVisBuffer& buffer)
    : m_buffer(buffer),
      m_bits(buffer.GetBits(kCurrentImage)),
      m_width(buffer.GetSize().cx),
      m_height(buffer.GetSize().cy) {}

int CVisBufferHelper::Advance() {
    const int result = m_buffer.Advance();
    // The cached pointer would otherwise stay on the former image. The size holds for both.
    m_bits = m_buffer.GetBits(kCurrentImage);
    return result;
}
