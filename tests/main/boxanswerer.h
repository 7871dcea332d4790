// Answers the program's message boxes in tests: presses OK on every box that runs modally.
#ifndef BOXANSWERER_H
#define BOXANSWERER_H

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include "customui/imsgbox.h"

// Presses OK on every message box that runs modally; records their texts (and their pictures).
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            sizes << box->size();
            bool cut = false;
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == box->text())
                    cut = label->height() < label->heightForWidth(label->width());
            textCut << cut;
            const QString folder = qEnvironmentVariable("LUMADESK_SHOT_DIR");
            if (!shot.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder))
                box->grab().save(folder + "/" + shot);
            box->onOK();
        });
        m_timer.start();
    }
    QStringList texts;
    QList<QSize> sizes;
    // Whether the box's text was taller than its room (its end not shown).
    QList<bool> textCut;
    QString shot;  // a file name: each box is also saved there in LUMADESK_SHOT_DIR, when set

private:
    QTimer m_timer;
};

#endif // BOXANSWERER_H
