/*
 * Words the reason a path could not be written by looking at the path afresh with stat, falling
 * back to the plain strerror text when stat fails or there is nothing to add.
 */
#include "host/private/access_reason.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace host::detail {

namespace {

bool in_group(gid_t group) {
  // Checked separately because getgroups need not list the effective group.
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  // A failed second getgroups gives -1, so the loop is skipped and the answer is no.
  for (int index = 0; index < got; ++index)
    if (groups[static_cast<std::size_t>(index)] == group) return true;
  return false;
}

std::string group_name(gid_t group) {
  struct group entry {};
  struct group* found = nullptr;
  std::vector<char> buffer(16384);
  // The name lies in `buffer`, so it is copied into the returned string before that goes; a group
  // without an entry appears as its number.
  if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->gr_name;
  return std::to_string(group);
}

}  // namespace

std::string refused_access_reason(const std::string& path) {
  const std::string reason = std::strerror(EACCES);
  struct stat st {};
  // Mode 0660 names the group to a non-member; 0600 does not, as joining the group would not help.
  if (::stat(path.c_str(), &st) != 0 || !(st.st_mode & S_IWGRP) || in_group(st.st_gid)) return reason;
  const bool device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
  return reason + " (the " + (device ? "device" : "file") + " belongs to the group " + group_name(st.st_gid) + ")";
}

std::string no_reader_reason(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) return "no program reads the named pipe";
  return std::strerror(ENXIO);
}

}  // namespace host::detail
