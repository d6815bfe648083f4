#pragma once

#include <QFrame>
#include <QIcon>
#include <QString>

// A static control: plain text (never markup) with tabs expanded and words wrapped,
// or an icon. Text changes repaint at once, so a progress window shows its texts
// while a handler keeps the event loop busy.
class StaticText : public QFrame {
    Q_OBJECT

  public:
    StaticText(Qt::Alignment alignment, QWidget* parent);

    QString Text() const { return m_text; }
    void SetText(const QString& text);
    void SetIcon(const QIcon& icon);  // drawn at 32x32

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_text;
    QIcon m_icon;
    Qt::Alignment m_alignment;
};
