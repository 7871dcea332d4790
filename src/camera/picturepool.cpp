// Pictures filled again once nobody else holds them.
#include "camera/picturepool.h"

#include <algorithm>

PicturePool::PicturePool(int capacity) : m_capacity(std::max(1, capacity)) {}

QImage* PicturePool::freePicture(const QSize& size, QImage::Format format)
{
    for (QImage& picture : m_pictures) {
        // Only the pool holds it: no receiver can see its pixels change.
        if (picture.isDetached() && picture.size() == size && picture.format() == format)
            return &picture;
    }
    // The free pictures are of another size or format, of no more use: their memory goes first.
    m_pictures.erase(std::remove_if(m_pictures.begin(), m_pictures.end(),
                                    [](const QImage& kept) { return kept.isDetached(); }),
                     m_pictures.end());
    if (int(m_pictures.size()) >= m_capacity)
        m_pictures.erase(m_pictures.begin());
    QImage picture(size, format);
    if (picture.isNull())
        return nullptr;
    m_pictures.push_back(std::move(picture));
    return &m_pictures.back();
}

void PicturePool::clear()
{
    m_pictures.clear();
}
