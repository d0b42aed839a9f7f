// Permissions do not stop the superuser, and the tests often run as root (CI does): a test that
// is about permissions takes an ordinary user's rights while this lives, and gives them back.
#pragma once

#include <unistd.h>

namespace testing_support {

class OrdinaryUser {
 public:
  OrdinaryUser() {
    if (::geteuid() == 0) switched_ = ::seteuid(NobodyId) == 0;
  }
  ~OrdinaryUser() {
    if (switched_) (void)::seteuid(0);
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
