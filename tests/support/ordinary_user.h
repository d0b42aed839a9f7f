// Permissions do not stop the superuser, and the tests often run as root (CI does): a test that
// is about permissions takes an ordinary user's rights while this lives, and gives them back.
#pragma once

#include <unistd.h>

#include <cstdlib>

namespace testing_support {

class OrdinaryUser {
 public:
  OrdinaryUser() {
    if (::geteuid() == 0) switched_ = ::seteuid(NobodyId) == 0;
  }
  ~OrdinaryUser() {
    // The tests after this one need the rights back: without them their results would lie.
    if (switched_ && ::seteuid(0) != 0) std::abort();
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;

  // False when the rights could not be taken: the test then has to skip.
  bool Restricted() const { return ::geteuid() != 0; }

 private:
  static constexpr uid_t NobodyId = 65534;
  bool switched_ = false;
};

}  // namespace testing_support
