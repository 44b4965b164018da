#pragma once

#include <QList>
#include <QString>

// The maker's other apps that the tablet's right-hand menu offers, from the setting
// "makersApps", in store-page row order: each with its caption, its icon picture and its
// store address. Main thread only.
class MakersAppList {
public:
    struct App {
        QString name;
        QString icon;
        QString storePage;
    };

    MakersAppList() = delete;

    static QList<App> apps();
    // The store address of the row; an empty string for a row outside the list.
    static QString storePageAtRow(qsizetype row);

    static constexpr char settingKey[] = "makersApps";
};
