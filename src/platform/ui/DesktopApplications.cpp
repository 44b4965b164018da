#include "platform/ui/DesktopApplications.h"

#include "platform/foundation/PathString.h"

// GIO names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <memory>

namespace ui {

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, GObjectUnref>;

QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

DesktopApplication describe(GAppInfo* info)
{
    return {text(g_app_info_get_id(info)), text(g_app_info_get_display_name(info))};
}

} // namespace

QList<DesktopApplication> DesktopApplications::forType(const QString& mimeType)
{
    QList<DesktopApplication> applications;
    const QByteArray mime = mimeType.toUtf8();
    gchar* contentType = g_content_type_from_mime_type(mime.constData());
    const QByteArray type = contentType ? QByteArray(contentType) : mime;
    g_free(contentType);
    GList* all = g_app_info_get_all_for_type(type.constData());
    for (GList* item = all; item; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        if (g_app_info_should_show(info))
            applications.append(describe(info));
    }
    g_list_free_full(all, g_object_unref);
    // The user's default (mimeapps.list) leads, wherever GIO ranks it.
    const AppInfo chosen(g_app_info_get_default_for_type(type.constData(), FALSE));
    const QString defaultId = chosen ? text(g_app_info_get_id(chosen.get())) : QString();
    std::stable_partition(applications.begin(), applications.end(),
                          [&defaultId](const DesktopApplication& application) { return application.id == defaultId; });
    return applications;
}

QString DesktopApplications::defaultFor(const QString& mimeType)
{
    const QList<DesktopApplication> applications = forType(mimeType);
    return applications.isEmpty() ? QString() : applications.first().id;
}

namespace {

// Schemes are case-insensitive: the desktop's records name handlers' types in lower case.
GAppInfo* handlerOfScheme(const QString& scheme)
{
    return g_app_info_get_default_for_uri_scheme(scheme.toLower().toUtf8().constData());
}

} // namespace

bool DesktopApplications::handlesScheme(const QString& scheme)
{
    const AppInfo info(handlerOfScheme(scheme));
    return info != nullptr;
}

QString DesktopApplications::schemeOfAddress(const QString& address)
{
    const qsizetype colon = address.indexOf(u':');
    if (colon < 1 || !isAsciiLetter(address.at(0)))
        return QString();
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = address.at(i);
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return QString();
    }
    return address.left(colon);
}

// GIO is given the text itself: a parsed address would have its scheme lower-cased.
bool DesktopApplications::launchAddress(const QString& address)
{
    const QString scheme = schemeOfAddress(address);
    if (scheme.isEmpty())
        return false;
    const AppInfo info(handlerOfScheme(scheme));
    if (!info)
        return false;
    const QByteArray text = address.toUtf8();
    GList uris{const_cast<char*>(text.constData()), nullptr, nullptr};
    GError* error = nullptr;
    const bool launched = g_app_info_launch_uris(info.get(), &uris, nullptr, &error);
    g_clear_error(&error);
    return launched;
}

bool DesktopApplications::launch(const QString& applicationId, const QString& path)
{
    const AppInfo info(G_APP_INFO(g_desktop_app_info_new(applicationId.toUtf8().constData())));
    if (!info || path.isEmpty())
        return false;
    GFile* file = g_file_new_for_path(ns::PathString::fileSystemPath(path).constData());
    GList files{file, nullptr, nullptr};
    GError* error = nullptr;
    const bool launched = g_app_info_launch(info.get(), &files, nullptr, &error);
    g_clear_error(&error);
    g_object_unref(file);
    return launched;
}

} // namespace ui
