// CAbbyyException: the one error type of the OCR engine driver and loader; it carries the
// message as an engine string and never leaves the engine thread.
#ifndef OCR_INCLUDE_CABBYYEXCEPTION_H
#define OCR_INCLUDE_CABBYYEXCEPTION_H

#include "ocr/include/cenginestring.h"

class CAbbyyException
{
public:
    explicit CAbbyyException(const OLECHAR* message) : m_message(message) {}
    explicit CAbbyyException(const QString& message)
        : m_message(reinterpret_cast<const OLECHAR*>(message.utf16()))
    {
    }
    QString message() const { return m_message.toQString(); }

private:
    CEngineString m_message;
};

#endif // OCR_INCLUDE_CABBYYEXCEPTION_H
