/*
 * Declares a static registry with one getter and one setter for each of eleven hooks interfaces;
 * all state lives in per-type slots behind private templates defined in the source file.
 */
#pragma once

#include "app/hooks/EditorHooks.h"
#include "app/hooks/FileListHooks.h"
#include "app/hooks/FrontViewHooks.h"
#include "app/hooks/InfoScreenHooks.h"
#include "app/hooks/MainScreenHooks.h"
#include "app/hooks/MakersAppsHooks.h"
#include "app/hooks/MenuScreensHooks.h"
#include "app/hooks/OpenInHooks.h"
#include "app/hooks/ReviewHooks.h"
#include "app/hooks/StartupServiceHooks.h"
#include "app/hooks/ViewerHooks.h"

#include <memory>

// Where the screens built on the core register what the core asks of them, before
// start-up. Each hook has a stand-in until its screen registers; registering nil puts
// the stand-in back. Main thread only.
class AppHooks {
public:
    // Never constructed; it is used only through its static members.
    AppHooks() = delete;

    // Each getter's reference stays valid until the matching setter or reset runs.
    static FileListHooks& fileList();
    // Each setter takes ownership; passing nullptr empties the slot so that the next get builds a
    // default object.
    static void setFileList(std::unique_ptr<FileListHooks> hooks);
    static ViewerHooks& viewer();
    static void setViewer(std::unique_ptr<ViewerHooks> hooks);
    static EditorHooks& editor();
    static void setEditor(std::unique_ptr<EditorHooks> hooks);
    static OpenInHooks& openIn();
    static void setOpenIn(std::unique_ptr<OpenInHooks> hooks);
    static StartupServiceHooks& startupService();
    static void setStartupService(std::unique_ptr<StartupServiceHooks> hooks);
    static ReviewHooks& review();
    static void setReview(std::unique_ptr<ReviewHooks> hooks);
    static MakersAppsHooks& makersApps();
    static void setMakersApps(std::unique_ptr<MakersAppsHooks> hooks);
    static MainScreenHooks& mainScreen();
    static void setMainScreen(std::unique_ptr<MainScreenHooks> hooks);
    static FrontViewHooks& frontViews();
    static void setFrontViews(std::unique_ptr<FrontViewHooks> hooks);
    static MenuScreensHooks& menuScreens();
    static void setMenuScreens(std::unique_ptr<MenuScreensHooks> hooks);
    static InfoScreenHooks& infoScreen();
    static void setInfoScreen(std::unique_ptr<InfoScreenHooks> hooks);

    // Every stand-in back.
    static void reset();

private:
    // Defined only in the source file, so only the types instantiated there can be used, and they
    // are reached through the public pairs.
    template <typename Hooks>
    static std::unique_ptr<Hooks>& slot();
    template <typename Hooks>
    static Hooks& get();
    template <typename Hooks>
    static void set(std::unique_ptr<Hooks> hooks);
};
