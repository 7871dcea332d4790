#ifndef KT_IBOARD_ENUM_H
#define KT_IBOARD_ENUM_H

// Tool types of the board. Every int is a valid ModeType: values without a tool keep the current
// tool (see IModeManager::setMode).
namespace KT_IBOARD_ENUM {
enum ModeType : int {
    ModeNone = 0,
    ModeSelector = 1,
    ModeText = 2,
    ModeEraser = 3,
    ModeObjectEraser = 4,
    ModePencil = 5,
    ModeLine = 9,
    ModeDotLine = 11,
    ModeEndArrowLine = 13,
    ModeStartArrowLine = 15,
    ModeDoubleArrowLine = 17,
    ModeCircle = 19,
    ModeEllipse = 20,
    ModeRectangle = 21,
    ModeParallelogram = 23,
    ModeIsoscelesTriangle = 24,
    ModeTriangle = 25,
    ModePentagon = 26,
    ModeHexagon = 27,
    ModeOctagon = 28,
    ModeStar = 29,
    ModeWaveLine = 30,
    ModeCube = 32,
    ModeCone = 33,
    ModeCylinder = 34,
    ModeDihedral = 36,
    ModeHemisphere = 37,
    ModeTriangularPyramid = 38,
    ModeBall = 39
};
}

#endif // KT_IBOARD_ENUM_H
