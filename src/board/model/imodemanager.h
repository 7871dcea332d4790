#ifndef IMODEMANAGER_H
#define IMODEMANAGER_H

#include <QMap>
#include <QString>

#include "board/model/kt_iboard_enum.h"

class IBoard;
class IDeviceInput;
class IModeBase;
class INoneMode;
class ITextMode;
class IPencilMode;
class IFigureMode;
class ISelectorMode;
class IPointEraseMode;
class IObjectEraseMode;
class ITextPathMode;
class IPathEraseMode;
class IPencilPathMode;
class IFigurePathMode;
class ISelectorPathMode;

// Builds every tool of the board once, keeps the current one, switches by tool type and hands the
// board's input records to the current tool. Owns the tools.
class IModeManager
{
public:
    explicit IModeManager(IBoard* board);
    ~IModeManager();

    void setMode(KT_IBOARD_ENUM::ModeType type);
    void setMode(IModeBase* mode);
    void devicePress(IDeviceInput* input);
    void deviceMove(IDeviceInput* input);
    void deviceRelease(IDeviceInput* input);
    void activateCurrent();
    void deactivateCurrent();
    void setTypeSwitchActivation(bool on);
    bool isEnabled() const;
    void registerName(const QString& name, int value);
    void unregisterName(const QString& name);

    IModeBase* currentMode() const { return m_currentMode; }
    KT_IBOARD_ENUM::ModeType currentType() const { return m_currentType; }
    IBoard* board() const { return m_board; }

    INoneMode* noneMode() const { return m_noneMode; }
    ITextMode* textMode() const { return m_textMode; }
    IPencilMode* pencilMode() const { return m_pencilMode; }
    IFigureMode* figureMode() const { return m_figureMode; }
    ISelectorMode* selectorMode() const { return m_selectorMode; }
    IPointEraseMode* pointEraseMode() const { return m_pointEraseMode; }
    IObjectEraseMode* objectEraseMode() const { return m_objectEraseMode; }
    ITextPathMode* textPathMode() const { return m_textPathMode; }
    IPathEraseMode* pathEraseMode() const { return m_pathEraseMode; }
    IPencilPathMode* pencilPathMode() const { return m_pencilPathMode; }
    IFigurePathMode* figurePathMode() const { return m_figurePathMode; }
    ISelectorPathMode* selectorPathMode() const { return m_selectorPathMode; }
    // The twelve tools in the order in which they were built.
    QList<IModeBase*> modes() const;

private:
    Q_DISABLE_COPY(IModeManager)
    // The mode that a type selects (after telling a figure tool its figure), or null when the type
    // has no tool.
    IModeBase* modeForType(KT_IBOARD_ENUM::ModeType type);

    bool m_objectSwitchActivation = false;
    bool m_typeSwitchActivation = true;
    IBoard* m_board = nullptr;
    IModeBase* m_currentMode = nullptr;
    QMap<QString, int> m_names;
    KT_IBOARD_ENUM::ModeType m_currentType = KT_IBOARD_ENUM::ModeNone;

    INoneMode* m_noneMode = nullptr;
    ITextMode* m_textMode = nullptr;
    IPencilMode* m_pencilMode = nullptr;
    IFigureMode* m_figureMode = nullptr;
    ISelectorMode* m_selectorMode = nullptr;
    IPointEraseMode* m_pointEraseMode = nullptr;
    IObjectEraseMode* m_objectEraseMode = nullptr;
    ITextPathMode* m_textPathMode = nullptr;
    IPathEraseMode* m_pathEraseMode = nullptr;
    IPencilPathMode* m_pencilPathMode = nullptr;
    IFigurePathMode* m_figurePathMode = nullptr;
    ISelectorPathMode* m_selectorPathMode = nullptr;
};

#endif // IMODEMANAGER_H
