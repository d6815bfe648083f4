#pragma once

#include <QObject>

#include "platform/ui/MessageMap.h"

class CDialog;

// Carries the messages of a dialog's widgets to the dialog. It is the context of
// every connection that the dialog's widgets make and lives with the dialog's
// window; once the dialog lets go of its window it carries nothing more.
class DialogRouter : public QObject {
    Q_OBJECT

  public:
    explicit DialogRouter(CDialog& dialog) : m_dialog(&dialog) {}

    CDialog* Dialog() const { return m_dialog; }
    void Close() { m_dialog = nullptr; }
    LRESULT Send(Message& message) const;
    void Command(int id, UINT code) const;
    LRESULT Notify(NMHDR& header) const;

  private:
    CDialog* m_dialog;
};
