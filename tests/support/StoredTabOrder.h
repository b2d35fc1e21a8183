// The stored tab order: each notebook page's tab stops as its form stores them, in page order.
// The Tab key goes from the tab row through the stops of the page shown and back to the tab row;
// the focus chain holds the tab row, then every built page's stops in page order.
#pragma once

#include <QList>
#include <QStringList>

namespace stored {

inline const QList<QStringList> kTabStopsByPage{
    {}, // the cover: the tab row only
    {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
     "Edit11", "Edit12", "Edit13", "BitBtn1", "BitBtn2", "BitBtn4", "Edit14", "Edit15"},
    {"Edit16", "Edit17", "Edit18", "Edit19", "Memo1", "Button1", "Button5"},
    {"Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Button2", "Button3"},
    {}, // Trigonometria: pictures only
    {}, // Author
};

// The whole chain: the tab row, then every page's stops.
inline QStringList TabOrderAcrossPages() {
    QStringList order{QStringLiteral("TabbedNotebook1")};
    for (const QStringList& page : kTabStopsByPage)
        order += page;
    return order;
}

} // namespace stored
