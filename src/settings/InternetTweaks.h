#pragma once

#include <QList>
#include <QObject>

class ConfigCheckBox;
class Program;
class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

// The two Internet sub-panels of the configuration panel's right column:
// the SSL/TLS protocol set ("SecureProtocols" in its five places) and the
// socket buffer sizes.
class InternetTweaks : public QObject
{
    Q_OBJECT
public:
    // Builds `Picture3` and `Picture4` in the right column.
    InternetTweaks(Program &program, QWidget *column);

    // Adds the eight entries to both lists, receive list first.
    void fillBufferLists();
    // Sets the boxes and lists from the stored sizes, send side first.
    void loadBufferSettings();
    // Writes (or deletes) the sizes, send side first.
    void writeBufferValues();
    // The total of the ticked protocol boxes, kept in `LBL_TOTAL`.
    qint16 computeTotal();
    // Writes the total to the five places, with the two warnings off.
    void protocolUpdate(qint16 total);

    ConfigCheckBox *protocolBox(int index) const { return m_protocols.value(index); }

private:
    void selectAll(bool ticked);
    void updateSsl();

    Program &m_program;
    QList<ConfigCheckBox *> m_protocols;
    ConfigCheckBox *m_selectAll = nullptr;
    QListWidget *m_bits = nullptr;
    QLabel *m_total = nullptr;
    ConfigCheckBox *m_send = nullptr;
    QComboBox *m_sendList = nullptr;
    ConfigCheckBox *m_receive = nullptr;
    QComboBox *m_receiveList = nullptr;
};

// A section heading: white bold text on a coloured band.
QLabel *makeHeading(QWidget *parent, const char *name, const char *text, const QRect &units, quint32 colour);
