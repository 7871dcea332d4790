#ifndef IDEBUGFRAME_H
#define IDEBUGFRAME_H

// The debug log window: time-stamped text lines for a developer, with Clear, Export and Close.

#include "customui/icustomwidget.h"

class QTextEdit;

// Not used by the program; kept as the developer's debug log window. Exercised by tst_spareviews.
// One process-wide window, made hidden on the first instance() call without a parent and handed
// to the quit reaper, so it is deleted before the application object. Stays on top, moved by its
// title band, fixed at 800 x 600. Each appendText line starts with the time of day
// ("hh:mm:ss zzz  "). "清空" clears the text, "关闭" (and the close icon) hides the window,
// "导出" does nothing. Nothing in the program shows it. GUI thread only.
class IDebugFrame : public ICustomWidget
{
    Q_OBJECT
public:
    static IDebugFrame* instance();

    QTextEdit* textEdit() const { return m_pTextEdit; }

public slots:
    virtual void appendNumber(const int& value);
    virtual void appendText(const QString& text);

protected:
    IDebugFrame();
    virtual void CreateUI();

    QTextEdit* m_pTextEdit = nullptr;
};

#endif // IDEBUGFRAME_H
