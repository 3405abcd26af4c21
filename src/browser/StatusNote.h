#pragma once

#include <QString>

#include <utility>

// A word for the status line that outlasts the load under way: that load's
// own end texts (its progress, "Done", the page's name) would hide it at
// once, so the word is shown again once the load has ended.
class StatusNote
{
public:
    // A progress report: a load is under way from its first one that is not
    // negative.
    void progressed(int progress)
    {
        if (progress >= 0)
            m_loading = true;
    }
    // Keeps `text` for the end of the load under way, if there is one.
    void keep(const QString &text)
    {
        if (m_loading)
            m_text = text;
    }
    // Keeps `text` for the end of the load just started.
    void keepThroughLoad(const QString &text)
    {
        m_loading = true;
        m_text = text;
    }
    // The load has ended well: the word to show again (empty: none), which
    // is then forgotten.
    QString loadEnded()
    {
        m_loading = false;
        return std::exchange(m_text, QString());
    }
    // The load failed: its error is what the line shows, not the word.
    void loadFailed()
    {
        m_loading = false;
        m_text.clear();
    }

private:
    bool m_loading = false;
    QString m_text;
};
