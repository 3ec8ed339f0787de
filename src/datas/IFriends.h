#pragma once
// The customer factory of a working day: a social-network friend with the friend's picture when
// one can be had (a picture is never waited for longer than the social-network object's time-out),
// a stranger drawn from the stock figures otherwise.
#include <functional>
#include <memory>

#include "datas/IFriend.h"

class facebookUtil;

class IFriends {
 public:
  using Callback = std::function<void(const IFriendPtr&)>;

  // Without a social-network object every customer is a stranger.
  IFriends(std::shared_ptr<facebookUtil> fbUtil, IFriend::Handler beforeLeaveCallback,
           IFriend::Handler afterLeaveCallback, std::shared_ptr<platform::TimerManager> tm = nullptr);

  // A new stranger, at once.
  IFriendPtr createNonFriend();
  // Calls back exactly once with a new customer: at once when no friend can be had or the
  // friend's picture is cached, else when the picture request is answered.
  void createFriend(Callback callback);

  std::shared_ptr<facebookUtil> fbUtil;
  IFriend::Handler beforeLeaveCallback;
  IFriend::Handler afterLeaveCallback;
  std::shared_ptr<platform::TimerManager> tm;
};
