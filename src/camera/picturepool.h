#ifndef PICTUREPOOL_H
#define PICTUREPOOL_H

// Pictures filled again once nobody else holds them. A camera's worker writes each picture it
// hands out into one of these; a picture comes back for the next only when every holder has let
// go of it (QImage's shared data says so), so no receiver ever sees the pixels of a picture it
// holds change, and no picture costs fresh memory (a page fault per page) while one is free.
//
// One thread at a time uses a pool; the pictures handed out go to any thread.

#include <QImage>
#include <QSize>

#include <vector>

class PicturePool
{
public:
    // At most `capacity` pictures are kept; more may be held by receivers.
    explicit PicturePool(int capacity);

    // A picture of this size and format that only the pool holds, to be written and then handed
    // out by copying it (the copy shares it, so the pool sees it held); a new one, kept, when
    // none is free. Null when it cannot be made. The pointer holds until the next call.
    QImage* freePicture(const QSize& size, QImage::Format format);
    // Forgets every picture; those still held stay with their holders.
    void clear();

private:
    int m_capacity;
    std::vector<QImage> m_pictures;
};

#endif // PICTUREPOOL_H
