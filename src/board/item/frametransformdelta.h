#ifndef FRAMETRANSFORMDELTA_H
#define FRAMETRANSFORMDELTA_H

// The records that the element frame hands to its transformStarted, transformDelta and
// transformCompleted signals. They live on the frame's stack for the length of one emission: a
// receiver copies what it needs and never keeps the pointer.

#include <QMetaType>
#include <QPointF>
#include <QRectF>

class IAbstractFrame;

// One step of a transform, or the sum of the steps so far.
struct FrameTransformDelta
{
    float translateX = 0;
    float translateY = 0;
    float scaleX = 1;
    float scaleY = 1;
    QPointF center;
    qreal angle = 0;
    int reserved = 0;
};

// Kinds of transform in the records.
enum FrameTransformKind : int { TransformMove = 1, TransformScale = 2, TransformRotate = 3 };

struct TransformStartedParamter
{
    IAbstractFrame* frame = nullptr;
    int kind = 0;
};

struct TransformDeltaParamter
{
    IAbstractFrame* frame = nullptr;
    int kind = 0;
    const FrameTransformDelta* delta = nullptr;
    int handle = 0;
    QRectF oldRect;
    QRectF newRect;
};

struct TransformCompletedParamter
{
    IAbstractFrame* frame = nullptr;
    int kind = 0;
    const FrameTransformDelta* total = nullptr;
};

Q_DECLARE_METATYPE(TransformStartedParamter*)
Q_DECLARE_METATYPE(TransformDeltaParamter*)
Q_DECLARE_METATYPE(TransformCompletedParamter*)

#endif // FRAMETRANSFORMDELTA_H
