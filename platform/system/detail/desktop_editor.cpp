#include "platform/system/detail/desktop_editor.h"

#include "platform/system/detail/bounded_call.h"
#include "platform/system/detail/exec_field_codes.h"
#include "platform/system/detail/process.h"

#include <atomic>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <memory>

namespace {

constexpr auto look_up_limit = std::chrono::seconds(3);
constexpr const char *plain_text = "text/plain";

// Started by GIO, detached, with no signal blocked; false when GIO refuses
// or cannot start it, or when its Exec line would not pass the path intact.
bool launch(GAppInfo *application, char *uri) {
  // Only a desktop application's start takes the child setup.
  if (!G_IS_DESKTOP_APP_INFO(application)) return false;
  const char *exec = g_app_info_get_commandline(application);
  if (exec == nullptr || !exec_file_codes_unquoted(exec)) return false;
  GList uris{uri, nullptr, nullptr};
  return g_desktop_app_info_launch_uris_as_manager(G_DESKTOP_APP_INFO(application), &uris, nullptr, G_SPAWN_SEARCH_PATH,
                                                   process_detached_setup, nullptr, nullptr, nullptr, nullptr) != FALSE;
}

// The default application, then the others listed for plain text, until one
// starts or the caller gives up.
bool open_with_first(const std::string &path, const StillWanted &still_wanted) {
  char *uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return false;
  GAppInfo *preferred = g_app_info_get_default_for_type(plain_text, FALSE);
  GList *listed = g_app_info_get_all_for_type(plain_text);
  bool opened = preferred != nullptr && still_wanted() && launch(preferred, uri);
  for (GList *item = listed; item != nullptr && !opened && still_wanted(); item = item->next) {
    GAppInfo *application = G_APP_INFO(item->data);
    if (preferred == nullptr || !g_app_info_equal(application, preferred)) opened = launch(application, uri);
  }
  g_list_free_full(listed, g_object_unref);
  if (preferred != nullptr) g_object_unref(preferred);
  g_free(uri);
  return opened;
}

} // namespace

DesktopEditorOpen desktop_editor_open(const std::string &path) {
  auto opened = std::make_shared<std::atomic<bool>>(false);
  const bool returned = bounded_call(look_up_limit, [path, opened](const StillWanted &still_wanted) {
    *opened = open_with_first(path, still_wanted);
  });
  if (!returned) return DesktopEditorOpen::given_up;
  return *opened ? DesktopEditorOpen::opened : DesktopEditorOpen::none;
}
