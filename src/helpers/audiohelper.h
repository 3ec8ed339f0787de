#pragma once
// Music and sound switches: saved in the store, applied as the volume of the music channel
// (0.3 on, 0 off) and of the effects channel (1 on, 0 off). Sounds keep playing while muted.
class dbManager;

namespace audiohelper {

inline constexpr double kMusicVolume = 0.3;
inline constexpr double kSoundVolume = 1.0;

// Flips the saved music switch and sets the music channel's volume to match.
void toggleMusic(dbManager& store);
// Flips the saved sound switch and sets the effects channel's volume to match.
void toggleSound(dbManager& store);
// Sets the music channel's volume from the saved switch, saving nothing (also restores it after
// a fade-out of the music).
void setMusic(dbManager& store);
// Sets the effects channel's volume from the saved switch.
void setSound(dbManager& store);
// Plays the button sound on the effects channel (heard or not as the sound switch says).
void playButtonSound();

}  // namespace audiohelper
