/*
 * Gives each hooks type one registry slot, a function-local static unique_ptr created per template
 * instantiation. get fills an empty slot with a default-constructed object of the base hooks
 * class, so every accessor returns a usable reference. set replaces the owner of a slot, which
 * destroys the object held before. Each public getter and setter forwards to these templates.
 * reset empties all eleven slots, so the next access builds fresh defaults.
 */
#include "app/hooks/AppHooks.h"

template <typename Hooks>
std::unique_ptr<Hooks>& AppHooks::slot()
{
    // One static per instantiation, so each hooks type has its own independent slot.
    static std::unique_ptr<Hooks> registered;
    return registered;
}

template <typename Hooks>
Hooks& AppHooks::get()
{
    std::unique_ptr<Hooks>& registered = slot<Hooks>();
    // An accessor called before any setter gets a base-class object whose virtual methods keep
    // their default bodies, e.g. EditorHooks::guardUnsavedText then runs goOn at once.
    if (!registered)
        registered = std::make_unique<Hooks>();
    return *registered;
}

template <typename Hooks>
void AppHooks::set(std::unique_ptr<Hooks> hooks)
{
    // The object held before is destroyed here, so a reference returned by an earlier get for the
    // same type must not be used after this call.
    slot<Hooks>() = std::move(hooks);
}

FileListHooks& AppHooks::fileList() { return get<FileListHooks>(); }
void AppHooks::setFileList(std::unique_ptr<FileListHooks> hooks) { set(std::move(hooks)); }
ViewerHooks& AppHooks::viewer() { return get<ViewerHooks>(); }
void AppHooks::setViewer(std::unique_ptr<ViewerHooks> hooks) { set(std::move(hooks)); }
EditorHooks& AppHooks::editor() { return get<EditorHooks>(); }
void AppHooks::setEditor(std::unique_ptr<EditorHooks> hooks) { set(std::move(hooks)); }
OpenInHooks& AppHooks::openIn() { return get<OpenInHooks>(); }
void AppHooks::setOpenIn(std::unique_ptr<OpenInHooks> hooks) { set(std::move(hooks)); }
StartupServiceHooks& AppHooks::startupService() { return get<StartupServiceHooks>(); }
void AppHooks::setStartupService(std::unique_ptr<StartupServiceHooks> hooks) { set(std::move(hooks)); }
ReviewHooks& AppHooks::review() { return get<ReviewHooks>(); }
void AppHooks::setReview(std::unique_ptr<ReviewHooks> hooks) { set(std::move(hooks)); }
MakersAppsHooks& AppHooks::makersApps() { return get<MakersAppsHooks>(); }
void AppHooks::setMakersApps(std::unique_ptr<MakersAppsHooks> hooks) { set(std::move(hooks)); }
MainScreenHooks& AppHooks::mainScreen() { return get<MainScreenHooks>(); }
void AppHooks::setMainScreen(std::unique_ptr<MainScreenHooks> hooks) { set(std::move(hooks)); }
FrontViewHooks& AppHooks::frontViews() { return get<FrontViewHooks>(); }
void AppHooks::setFrontViews(std::unique_ptr<FrontViewHooks> hooks) { set(std::move(hooks)); }
MenuScreensHooks& AppHooks::menuScreens() { return get<MenuScreensHooks>(); }
void AppHooks::setMenuScreens(std::unique_ptr<MenuScreensHooks> hooks) { set(std::move(hooks)); }
InfoScreenHooks& AppHooks::infoScreen() { return get<InfoScreenHooks>(); }
void AppHooks::setInfoScreen(std::unique_ptr<InfoScreenHooks> hooks) { set(std::move(hooks)); }

void AppHooks::reset()
{
    // Each slot is emptied on its own, and the next accessor call for that type builds a new
    // default object.
    setFileList(nullptr);
    setViewer(nullptr);
    setEditor(nullptr);
    setOpenIn(nullptr);
    setStartupService(nullptr);
    setReview(nullptr);
    setMakersApps(nullptr);
    setMainScreen(nullptr);
    setFrontViews(nullptr);
    setMenuScreens(nullptr);
    setInfoScreen(nullptr);
}
