/*
 * Checks how errno values turn into runtime error codes and how such a code is thrown. The target
 * matters as much as the errno: a disk keeps distinct codes, while a device gives one fault code
 * for the failures listed.
 */
#include "host/runtime_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using host::Target;
namespace rt = host::rt;

TEST(RuntimeCodeFromErrno, DiskErrorsKeepTheirMeaning) {
  struct Case {
    int err;
    int code;
  };
  const Case cases[] = {
      {ENOENT, rt::kFileNotFound},   {ENOTDIR, rt::kPathNotFound},  {ENOSPC, rt::kDiskFull},
      {EDQUOT, rt::kDiskFull},       {EFBIG, rt::kDiskFull},        {EIO, rt::kDiskMediaError},
      {EACCES, rt::kPathFileAccess}, {EPERM, rt::kPathFileAccess},  {EROFS, rt::kPathFileAccess},
      {EISDIR, rt::kPathFileAccess}, {ETXTBSY, rt::kPathFileAccess}, {EBUSY, rt::kPathFileAccess},
      {ENAMETOOLONG, rt::kBadFileName}, {EINVAL, rt::kBadFileName}, {EILSEQ, rt::kBadFileName},
      {ENXIO, rt::kDiskNotReady},    {ENODEV, rt::kDiskNotReady},   {ENOMEDIUM, rt::kDiskNotReady},
      {ESTALE, rt::kDiskNotReady},   {EMFILE, rt::kTooManyFiles},   {ENFILE, rt::kTooManyFiles},
      {ENOMEM, rt::kOutOfMemory},    {ELOOP, rt::kPathFileAccess},
  };
  for (const Case& c : cases) EXPECT_EQ(host::runtime_code_from_errno(c.err, Target::Disk), c.code) << c.err;
}

// ENOSPC shows the difference: it is kDiskFull for Target::Disk but kDeviceFault here.
TEST(RuntimeCodeFromErrno, EveryDeviceFailureIsADeviceFault) {
  // A stall included: the user must see a fault, not a time-out to wait out.
  for (int err : {ENOSPC, EIO, EPIPE, ENXIO, ENODEV, EBADF, ETIMEDOUT, EAGAIN, ENOENT})
    EXPECT_EQ(host::runtime_code_from_errno(err, Target::Device), rt::kDeviceFault) << err;
}

TEST(ThrowErrno, CarriesTheCodeAndNamesTheTarget) {
  try {
    host::throw_errno(ENOSPC, Target::Disk, "FORM.CFG");
  } catch (const host::RuntimeError& e) {
    EXPECT_EQ(e.code(), rt::kDiskFull);
    EXPECT_NE(std::string(e.what()).find("FORM.CFG"), std::string::npos);
    // Returning from the handler means FAIL() below is reached only when throw_errno() comes back
    // without throwing; an exception of another type is reported by the test framework.
    return;
  }
  FAIL() << "nothing thrown";
}

}  // namespace
