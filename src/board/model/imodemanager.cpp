/*
 * Owns one instance of each tool and routes pointer input to the current one. A tool is chosen
 * either by mode type, which also configures the figure tools, or directly by pointer; the two
 * ways have separate flags that decide whether the old tool is deactivated and the new one
 * activated. Input then goes to the current tool if there is one and it is enabled.
 */
#include "board/model/imodemanager.h"

#include <QEvent>

#include "board/iboard.h"
#include "board/item/ifigureelement.h"
#include "board/model/ideviceinput.h"
#include "board/model/ifiguremode.h"
#include "board/path/ifigurepathmode.h"
#include "board/model/imode.h"
#include "board/model/iobjecterasemode.h"
#include "board/path/ipatherasemode.h"
#include "board/model/ipencilmode.h"
#include "board/path/ipencilpathmode.h"
#include "board/model/ipointerasemode.h"
#include "board/model/iselectormode.h"
#include "board/path/iselectorpathmode.h"
#include "board/model/itextmode.h"
#include "board/model/itextpathmode.h"

using namespace KT_IBOARD_ENUM;

IModeManager::IModeManager(IBoard* board)
    : m_board(board)
{
    m_noneMode = new INoneMode;
    m_textMode = new ITextMode(board);
    m_pencilMode = new IPencilMode(board);
    m_figureMode = new IFigureMode(board);
    m_selectorMode = new ISelectorMode(board);
    m_pointEraseMode = new IPointEraseMode(board);
    m_objectEraseMode = new IObjectEraseMode(board);
    m_textPathMode = new ITextPathMode(board);
    m_pathEraseMode = new IPathEraseMode(board);
    m_pencilPathMode = new IPencilPathMode(board);
    m_figurePathMode = new IFigurePathMode(board);
    m_selectorPathMode = new ISelectorPathMode(board);

    // Starting from ModeNone makes the setMode call below a real change; with ModeSelector stored
    // already it would return early and leave the pencil tool current.
    m_currentType = ModeNone;
    m_currentMode = m_pencilMode;
    setMode(ModeSelector);
}

IModeManager::~IModeManager()
{
    // Just an alias of one of the tools below, so it is cleared and not deleted.
    m_currentMode = nullptr;
    delete m_selectorPathMode;
    delete m_figurePathMode;
    delete m_pencilPathMode;
    delete m_pathEraseMode;
    delete m_textPathMode;
    delete m_objectEraseMode;
    delete m_pointEraseMode;
    delete m_selectorMode;
    delete m_figureMode;
    delete m_pencilMode;
    delete m_textMode;
    delete m_noneMode;
}

QList<IModeBase*> IModeManager::modes() const
{
    // The list gives access to the tools but no ownership; the manager deletes them itself.
    return {m_noneMode,      m_textMode,        m_pencilMode,     m_figureMode,
            m_selectorMode,  m_pointEraseMode,  m_objectEraseMode, m_textPathMode,
            m_pathEraseMode, m_pencilPathMode,  m_figurePathMode, m_selectorPathMode};
}

// Not a pure lookup: for figure types it also sets the figure the shared tool will draw. Asking
// for ModeStar, for example, switches m_figureMode to stars even if the result is not used.
IModeBase* IModeManager::modeForType(ModeType type)
{
    auto figure = [this](int id) -> IModeBase* {
        m_figureMode->setFigureType(id);
        return m_figureMode;
    };
    auto pathFigure = [this](int id) -> IModeBase* {
        m_figurePathMode->setFigureType(id);
        return m_figurePathMode;
    };
    // Line, circle, ellipse, rectangle and isosceles triangle go to the path figure tool, the
    // other figures to the outline-figure tool. The plain selector, plain pencil, point eraser and
    // text path tools have no type here and become current through setMode with a pointer.
    switch (type) {
    case ModeNone: return m_noneMode;
    case ModeSelector: return m_selectorPathMode;
    case ModeText: return m_textMode;
    case ModeEraser: return m_pathEraseMode;
    case ModeObjectEraser: return m_objectEraseMode;
    case ModePencil: return m_pencilPathMode;
    case ModeLine: return pathFigure(FigureType::Line);
    case ModeDotLine: return figure(FigureType::DotLine);
    case ModeEndArrowLine: return figure(FigureType::EndArrowLine);
    case ModeStartArrowLine: return figure(FigureType::StartArrowLine);
    case ModeDoubleArrowLine: return figure(FigureType::DoubleArrowLine);
    case ModeCircle: return pathFigure(FigureType::Circle);
    case ModeEllipse: return pathFigure(FigureType::Ellipse);
    case ModeRectangle: return pathFigure(FigureType::Rectangle);
    case ModeParallelogram: return figure(FigureType::Parallelogram);
    case ModeIsoscelesTriangle: return pathFigure(FigureType::IsoscelesTriangle);
    case ModeTriangle: return figure(FigureType::Triangle);
    case ModePentagon: return figure(FigureType::Pentagon);
    case ModeHexagon: return figure(FigureType::Hexagon);
    case ModeOctagon: return figure(FigureType::Octagon);
    case ModeStar: return figure(FigureType::Star);
    case ModeWaveLine: return figure(FigureType::WaveLine);
    case ModeCube: return figure(FigureType::Cube);
    case ModeCone: return figure(FigureType::Cone);
    case ModeCylinder: return figure(FigureType::Cylinder);
    case ModeDihedral: return figure(FigureType::Dihedral);
    case ModeHemisphere: return figure(FigureType::Hemisphere);
    case ModeTriangularPyramid: return figure(FigureType::TriangularPyramid);
    case ModeBall: return figure(FigureType::Ball);
    }
    // Tells setMode to keep the tool it has.
    return nullptr;
}

// A type without a tool becomes the current type but keeps the current tool, which goes through
// deactivate and activate.
void IModeManager::setMode(ModeType type)
{
    if (type == m_currentType) {
        // A pencil chosen anew picks up the current colour for its cursor.
        if (type == ModePencil && m_currentMode)
            m_currentMode->activate();
        return;
    }
    m_currentType = type;
    IModeBase* none = m_noneMode;
    // The old tool is deactivated before modeForType runs, so it still has its old figure type at
    // that point. Going from ModeStar to ModeCube deactivates and activates the same object, which
    // is how the cursor picture changes.
    if (m_typeSwitchActivation && m_currentMode && m_currentMode != none)
        m_currentMode->deactivate();
    // The none mode is neither activated here nor deactivated when it is left.
    if (type == ModeNone) {
        m_currentMode = none;
        return;
    }
    if (IModeBase* mode = modeForType(type))
        m_currentMode = mode;
    if (m_typeSwitchActivation && m_currentMode && m_currentMode != none)
        m_currentMode->activate();
}

// Leaves m_currentType as it was. Null is accepted and means that input is dropped until another
// tool is set.
void IModeManager::setMode(IModeBase* mode)
{
    if (m_currentMode) {
        if (m_currentMode == mode)
            return;
        // With the flag off the tools are swapped without either being told.
        if (!m_objectSwitchActivation) {
            m_currentMode = mode;
            return;
        }
        m_currentMode->deactivate();
    }
    m_currentMode = mode;
    if (m_objectSwitchActivation && m_currentMode)
        m_currentMode->activate();
}

void IModeManager::devicePress(IDeviceInput* input)
{
    if (!m_currentMode || !m_currentMode->isEnabled())
        return;
    // Accepted before the tool runs, so the tool has the last word on the flag. The flag belongs
    // to the copy of the event inside the record. When no enabled tool is current, the event is
    // not touched.
    if (input->event())
        input->event()->accept();
    m_currentMode->devicePress(input);
}

void IModeManager::deviceMove(IDeviceInput* input)
{
    if (!m_currentMode || !m_currentMode->isEnabled())
        return;
    if (input->event())
        input->event()->accept();
    m_currentMode->deviceMove(input);
}

void IModeManager::deviceRelease(IDeviceInput* input)
{
    if (!m_currentMode || !m_currentMode->isEnabled())
        return;
    if (input->event())
        input->event()->accept();
    m_currentMode->deviceRelease(input);
}

void IModeManager::activateCurrent()
{
    // Follows the flag for switching by pointer, not the one for switching by type.
    if (m_objectSwitchActivation && m_currentMode)
        m_currentMode->activate();
}

void IModeManager::deactivateCurrent()
{
    if (m_objectSwitchActivation && m_currentMode)
        m_currentMode->deactivate();
}

void IModeManager::setTypeSwitchActivation(bool on)
{
    // Takes effect at the next setMode by type; the current tool is not touched now.
    m_typeSwitchActivation = on;
}

bool IModeManager::isEnabled() const
{
    return m_currentMode && m_currentMode->isEnabled();
}

void IModeManager::registerName(const QString& name, int value)
{
    // The first registration wins: registering a name with 1 and then with 2 keeps 1. To change
    // the value, unregister the name first.
    if (!m_names.contains(name))
        m_names.insert(name, value);
}

void IModeManager::unregisterName(const QString& name)
{
    m_names.remove(name);
}
