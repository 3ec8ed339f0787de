/*
 * Makes a day's customers by putting together a figure from stock or downloaded pictures and
 * handing it to IFriend::create with the two leave handlers and the timer manager. createFriend
 * asks the social-network object for a random friend and then for that friend's picture; when
 * either step fails, it falls back to the stranger that createNonFriend makes. Both kinds get the
 * same handlers and manager, so the day can treat them alike.
 */
#include "datas/IFriends.h"

#include <string>
#include <utility>

#include "facebookUtil.h"
#include "platform/folders/Folders.h"
#include "platform/util/Random.h"

namespace {

constexpr const char* kBody = "media/game/friendsBody/";

std::string sexOf(int64_t draw) {
  return draw == 1 ? "female" : "male";
}

platform::ImagePtr bodyPicture(const std::string& sex, int64_t number, double centreY) {
  auto body =
      platform::Image::create(std::string(kBody) + "body/" + sex + std::to_string(number) + ".png", 80, 114);
  body->name = "body";
  body->y = centreY;
  return body;
}

}  // namespace

IFriends::IFriends(std::shared_ptr<facebookUtil> fb, IFriend::Handler before, IFriend::Handler after,
                   std::shared_ptr<platform::TimerManager> manager)
    : fbUtil(std::move(fb)),
      beforeLeaveCallback(std::move(before)),
      afterLeaveCallback(std::move(after)),
      tm(std::move(manager)) {}

IFriendPtr IFriends::createNonFriend() {
  const std::string sex = sexOf(platform::Random::integer(1, 2));
  const int64_t headNumber = platform::Random::integer(1, 5);
  const int64_t bodyNumber = platform::Random::integer(1, 5);
  auto figure = FriendFigure::create();
  figure->name = "customer";
  // The body goes in before the head, so the head lies on top; the body's centre is 80 below the
  // head's.
  figure->insert(bodyPicture(sex, bodyNumber, 80));
  auto head = platform::Image::create(
      std::string(kBody) + "head/" + sex + std::to_string(headNumber) + ".png", 60, 60);
  head->name = "head";
  figure->insert(head);
  figure->sex = sex;
  figure->randomNum = static_cast<int>(headNumber);
  figure->head = head;
  figure->setReferencePoint(platform::ReferencePoint::Center);
  return IFriend::create(figure, beforeLeaveCallback, afterLeaveCallback, std::nullopt, tm);
}

void IFriends::createFriend(Callback callback) {
  if (!callback) return;
  auto chosen = fbUtil ? fbUtil->getRandomFriend() : std::nullopt;
  if (!chosen) {
    callback(createNonFriend());
    return;
  }
  // The factory may be gone when a late picture answer comes: the answer then makes its customer
  // from what it captured.
  auto fb = fbUtil;
  auto before = beforeLeaveCallback;
  auto after = afterLeaveCallback;
  auto manager = tm;
  fb->getFriendImage(chosen->id, [fb, before, after, manager, callback](const platform::network::Event& e) {
    const std::string& file = e.response.filename;
    const std::string path = platform::Folders::pathFor(platform::Folder::Caches, file);
    // The length test must come before substr: size() - 4 would wrap round for a shorter name, and
    // a bare ".png" would leave an empty id.
    if (e.isError || path.empty() || file.size() <= 4 || file.substr(file.size() - 4) != ".png") {
      IFriends strangers(fb, before, after, manager);
      callback(strangers.createNonFriend());
      return;
    }
    // The picture's file name carries the friend's id: "123.png" gives "123", the key for
    // getFriendData.
    const std::string id = file.substr(0, file.size() - 4);  // without ".png"
    // The sex is drawn at random, not read from the friend's data, and picks the stock body.
    const std::string sex = sexOf(platform::Random::integer(1, 2));
    const int64_t bodyNumber = platform::Random::integer(1, 5);
    auto row = fb->getFriendData(id);

    auto figure = FriendFigure::create();
    figure->name = "customer";
    figure->insert(bodyPicture(sex, bodyNumber, 83));
    auto frame = platform::Image::create(std::string(kBody) + "border.jpg", 55, 55);
    frame->name = "border";
    // The frame goes in before the picture: 55 against 50 leaves an edge of 2.5 showing on each
    // side.
    figure->insert(frame);
    auto picture = platform::Image::create(path, 50, 50);
    picture->name = "friendPicture";
    figure->insert(picture);
    figure->sex = sex;
    figure->randomNum = static_cast<int>(bodyNumber);
    figure->setReferencePoint(platform::ReferencePoint::Center);

    auto customer = IFriend::create(figure, before, after, row, manager);
    customer->fbId = id;
    callback(customer);
  });
}
