/*
 * Answers which desktop applications open a MIME type or URI scheme and starts them, calling GIO
 * through functions looked up once from the library on first use. Each public call first checks
 * that every lookup succeeded; otherwise it reports nothing found or not launched. GIO objects are
 * held in unique_ptrs that release them with g_object_unref. A one-item GList built on the stack
 * passes the single address or file to the launch calls.
 */
#include "platform/ui/DesktopApplications.h"

#include "platform/foundation/OnDemandLibrary.h"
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

// GIO and the GObject libraries under it are loaded when the desktop's applications are
// first asked about, not by every start; its calls are taken from the loaded library
// (GLib's and GObject's through it, as its dependencies).
struct GioCalls {
    decltype(&g_content_type_from_mime_type) contentTypeFromMimeType = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_app_info_get_all_for_type) allForType = nullptr;
    decltype(&g_app_info_should_show) shouldShow = nullptr;
    decltype(&g_list_free_full) listFreeFull = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_app_info_get_default_for_type) defaultForType = nullptr;
    decltype(&g_app_info_get_id) id = nullptr;
    decltype(&g_app_info_get_display_name) displayName = nullptr;
    decltype(&g_app_info_get_default_for_uri_scheme) defaultForUriScheme = nullptr;
    decltype(&g_app_info_launch_uris) launchUris = nullptr;
    decltype(&g_app_info_launch) launch = nullptr;
    decltype(&g_clear_error) clearError = nullptr;
    decltype(&g_desktop_app_info_new) desktopAppInfoNew = nullptr;
    decltype(&g_file_new_for_path) fileNewForPath = nullptr;

    // All fifteen calls must resolve; a single missing symbol makes every public call act as if
    // GIO were absent.
    bool isComplete() const
    {
        return contentTypeFromMimeType && free && allForType && shouldShow && listFreeFull && objectUnref
            && defaultForType && id && displayName && defaultForUriScheme && launchUris && launch && clearError
            && desktopAppInfoNew && fileNewForPath;
    }
};

// Loaded once, for the life of the process; empty when GIO is missing.
const GioCalls& gio()
{
    static ns::OnDemandLibrary library(QStringLiteral("gio-2.0"), 0);
    static const GioCalls loaded = library.resolveAll<GioCalls>(
        QStringLiteral("the desktop's applications cannot be reached"), [](ns::OnDemandLibrary& found, GioCalls& call) {
            found.resolve(call.contentTypeFromMimeType, "g_content_type_from_mime_type");
            found.resolve(call.free, "g_free");
            found.resolve(call.allForType, "g_app_info_get_all_for_type");
            found.resolve(call.shouldShow, "g_app_info_should_show");
            found.resolve(call.listFreeFull, "g_list_free_full");
            found.resolve(call.objectUnref, "g_object_unref");
            found.resolve(call.defaultForType, "g_app_info_get_default_for_type");
            found.resolve(call.id, "g_app_info_get_id");
            found.resolve(call.displayName, "g_app_info_get_display_name");
            found.resolve(call.defaultForUriScheme, "g_app_info_get_default_for_uri_scheme");
            found.resolve(call.launchUris, "g_app_info_launch_uris");
            found.resolve(call.launch, "g_app_info_launch");
            found.resolve(call.clearError, "g_clear_error");
            found.resolve(call.desktopAppInfoNew, "g_desktop_app_info_new");
            found.resolve(call.fileNewForPath, "g_file_new_for_path");
        });
    return loaded;
}

struct GObjectUnref {
    // unique_ptr never calls its deleter for null, so an empty AppInfo or File never reaches
    // objectUnref.
    void operator()(gpointer object) const { gio().objectUnref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, GObjectUnref>;
using File = std::unique_ptr<GFile, GObjectUnref>;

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
    return {text(gio().id(info)), text(gio().displayName(info))};
}

} // namespace

QList<DesktopApplication> DesktopApplications::forType(const QString& mimeType)
{
    QList<DesktopApplication> applications;
    const GioCalls& call = gio();
    if (!call.isComplete())
        return applications;
    const QByteArray mime = mimeType.toUtf8();
    // GIO's content type may differ from the MIME text; when it gives none, the MIME text itself
    // is queried. g_free accepts null, so it runs either way.
    gchar* contentType = call.contentTypeFromMimeType(mime.constData());
    const QByteArray type = contentType ? QByteArray(contentType) : mime;
    call.free(contentType);
    GList* all = call.allForType(type.constData());
    for (GList* item = all; item; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        // Applications GIO marks as not to be shown are left out, even the default.
        if (call.shouldShow(info))
            applications.append(describe(info));
    }
    // g_list_free_full unrefs each GAppInfo, so no pointer from the list may outlive this line;
    // describe() has already copied their id and name into QStrings.
    call.listFreeFull(all, call.objectUnref);
    // The user's default (mimeapps.list) leads, wherever GIO ranks it.
    const AppInfo chosen(call.defaultForType(type.constData(), FALSE));
    const QString defaultId = chosen ? text(call.id(chosen.get())) : QString();
    // Entries whose id equals the default move to the front and the rest keep GIO's order; e.g.
    // [b, a, c] with default a gives [a, b, c].
    std::stable_partition(applications.begin(), applications.end(),
                          [&defaultId](const DesktopApplication& application) { return application.id == defaultId; });
    return applications;
}

QString DesktopApplications::defaultFor(const QString& mimeType)
{
    const QList<DesktopApplication> applications = forType(mimeType);
    // Goes through forType, so when GIO marks the default as hidden, the first application in
    // GIO's order is returned instead.
    return applications.isEmpty() ? QString() : applications.first().id;
}

namespace {

// Schemes are case-insensitive: the desktop's records name handlers' types in lower case.
AppInfo handlerOfScheme(const QString& scheme)
{
    if (!gio().isComplete())
        return AppInfo();
    // The toUtf8 temporary lives to the end of the full expression, so constData stays valid
    // during the call.
    return AppInfo(gio().defaultForUriScheme(scheme.toLower().toUtf8().constData()));
}

} // namespace

bool DesktopApplications::handlesScheme(const QString& scheme)
{
    return handlerOfScheme(scheme) != nullptr;
}

QString DesktopApplications::schemeOfAddress(const QString& address)
{
    const qsizetype colon = address.indexOf(u':');
    // colon < 1 rejects both a missing colon (-1) and an empty scheme; e.g. "Mailto:a@b" gives
    // "Mailto", and "1http:x" gives an empty string.
    if (colon < 1 || !isAsciiLetter(address.at(0)))
        return QString();
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = address.at(i);
        // Any other character before the colon, such as "/" in "a/b:c", means no scheme; "C:\x"
        // still yields "C".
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
    const AppInfo info = handlerOfScheme(scheme);
    if (!info)
        return false;
    const QByteArray text = address.toUtf8();
    // A one-item list on the stack; text owns the bytes it points to for the whole call.
    GList uris{const_cast<char*>(text.constData()), nullptr, nullptr};
    GError* error = nullptr;
    const bool launched = gio().launchUris(info.get(), &uris, nullptr, &error);
    // Frees the error if one was set; only the launch result is returned.
    gio().clearError(&error);
    return launched;
}

bool DesktopApplications::launch(const QString& applicationId, const QString& path)
{
    const GioCalls& call = gio();
    // An empty path is refused before any desktop entry is looked up.
    if (!call.isComplete() || path.isEmpty())
        return false;
    // A desktop entry's record is one of the desktop's applications.
    const AppInfo info(reinterpret_cast<GAppInfo*>(call.desktopAppInfoNew(applicationId.toUtf8().constData())));
    if (!info)
        return false;
    const File file(call.fileNewForPath(ns::PathString::fileSystemPath(path).constData()));
    // The GFile stays owned by file until return, after launch has used it.
    GList files{file.get(), nullptr, nullptr};
    GError* error = nullptr;
    const bool launched = call.launch(info.get(), &files, nullptr, &error);
    call.clearError(&error);
    return launched;
}

} // namespace ui
