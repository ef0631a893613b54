// The sound system over the recording backend: the cache, the music cycle, muting and
// overriding, volumes, and what happens when files are missing.
#include "game/GameLink.h"
#include "shell/GUI_Sounds.h"
#include "sim/SIM_PlayerOptions.h"
#include "support/LogCapture.h"
#include "support/RecordingAudio.h"
#include "support/TestSupport.h"

#include <string>

namespace {

GUI_Sounds::Settings gSettings;
GUI_Sounds::Settings ReadTestSettings() { return gSettings; }

class SoundsTest : public SandboxTest {
protected:
    // SetUp resets gSettings to the Settings defaults before anything reads it. The backend and
    // settings source are set on the object from GUI_GetSounds each time, so every test starts
    // from the same inputs.
    void SetUp() override
    {
        SandboxTest::SetUp();
        OpenSandboxDebugLog();
        gSettings = {};
        sounds = GUI_GetSounds();
        sounds->SetBackend(&audio);
        sounds->SetSettingsSource(ReadTestSettings);
    }
    void TearDown() override
    {
        // audio is a fixture member and is destroyed with the fixture, so the sounds object must
        // drop its pointer to it before then.
        sounds->SetBackend(nullptr);
        sounds->SetSettingsSource(nullptr);
        SandboxTest::TearDown();
    }
    std::string Log() const { return SandboxDebugLog(); }
    // Ends the current track and runs one frame.
    void EndTrack()
    {
        // Finish marks the music channel's sound as ended; the following Process sees this and
        // moves on to the next track.
        audio.Finish(sounds->GetMusicChannel());
        sounds->Process();
    }

    RecordingAudioBackend audio;
    GUI_Sounds* sounds = nullptr;
};

TEST_F(SoundsTest, EffectsAreLoadedOnceAndCachedByTheirPath)
{
    // The enum id and the explicit path name the same file. Both plays go through the cache, so
    // the backend creates one sound and plays it twice.
    EXPECT_TRUE(sounds->PlaySound(GUI_Sounds::SOUND_CLICK));
    EXPECT_TRUE(sounds->PlaySound("data/sounds/click.ogg", false));
    EXPECT_EQ(audio.openedChannels, 64);
    EXPECT_EQ(audio.Created("data/sounds/click.ogg"), 1);
    EXPECT_EQ(audio.Count("data/sounds/click.ogg"), 2);
    // Relative paths are resolved against the sandbox resources root before they reach the
    // backend, and the cache is keyed by that full path.
    EXPECT_EQ(audio.played[0].path, resources.Str() + "/data/sounds/click.ogg");
    EXPECT_NE(sounds->GetCachedSound(resources.Str() + "/data/sounds/click.ogg"), 0u);

    // The same file name in another folder is another sound.
    sounds->PlaySound("data/sounds/other/click.ogg", true);
    // Created matches on the file name, so it counts both click.ogg files. A second creation shows
    // the cache key includes the folder.
    EXPECT_EQ(audio.Created("click.ogg"), 2);
    EXPECT_TRUE(audio.played.back().loop);
    // Ids other than the click play nothing.
    EXPECT_FALSE(sounds->PlaySound(GUI_Sounds::SOUNDID(1)));
}

TEST_F(SoundsTest, AMissingFileIsReportedEveryTimeAndPlaysNothing)
{
    // Paths in missing make the recording backend fail to create the sound.
    audio.missing = {"data/sounds/gone.ogg"};
    EXPECT_FALSE(sounds->PlaySound("data/sounds/gone.ogg", false));
    EXPECT_FALSE(sounds->PlaySound("data/sounds/gone.ogg", false));
    const std::string expected = "Failed create sound! (" + resources.Str() + "/data/sounds/gone.ogg)";
    const std::string log = Log();
    const size_t first = log.find(expected);
    ASSERT_NE(first, std::string::npos) << log;
    // A failed load is not cached: the second attempt tries again and logs the same report again.
    EXPECT_NE(log.find(expected, first + 1), std::string::npos);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(SoundsTest, StoppingAStaleChannelLeavesTheNewSoundAlone)
{
    const AudioChannel first = sounds->PlaySound("data/sounds/a.ogg", false);
    audio.Finish(first);
    const AudioChannel second = sounds->PlaySound("data/sounds/b.ogg", false);
    // The backend reused the first sound's slot for the second. The following StopSound checks
    // that a handle to a finished sound cannot stop whatever now occupies that slot.
    ASSERT_EQ(second.slot, first.slot);
    sounds->StopSound(first);
    EXPECT_NE(audio.Find(second), nullptr);
    sounds->StopSound(second);
    EXPECT_EQ(audio.Find(second), nullptr);
}

TEST_F(SoundsTest, MusicCyclesTitleThenVersesAlternately)
{
    gSettings.musicVolume = 0.6f;
    sounds->Initialise();
    EXPECT_EQ(audio.LastStream(), resources.Str() + "/data/sounds/music/titlemusic.ogg");
    EXPECT_FALSE(audio.played.back().loop);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(sounds->GetMusicChannel()), 0.6f);

    // While the track still plays, Process creates no stream.
    sounds->Process(); // still playing: nothing changes
    EXPECT_EQ(audio.createdStreams.size(), 1u);

    // After the title track, the cycle never returns to it. It alternates verse1 and verse2
    // indefinitely.
    const char* expected[] = {"verse1.ogg", "verse2.ogg", "verse1.ogg", "verse2.ogg"};
    for (const char* track : expected) {
        EndTrack();
        EXPECT_EQ(audio.LastStream(), resources.Str() + "/data/sounds/music/" + track);
        EXPECT_FLOAT_EQ(audio.EffectiveVolume(sounds->GetMusicChannel()), 0.6f);
    }
    // Finished streams are released when the next track replaces them.
    EXPECT_EQ(audio.releasedStreams.size(), 4u);
}

TEST_F(SoundsTest, MusicVolumeIsMasterTimesMusic)
{
    gSettings.masterVolume = 0.5f;
    gSettings.musicVolume = 0.8f;
    sounds->Initialise();
    EXPECT_FLOAT_EQ(audio.master, 0.5f);
    // Master goes to the backend as a whole. The music channel's effective volume is master times
    // music: 0.5 × 0.8 = 0.4.
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(sounds->GetMusicChannel()), 0.4f);

    gSettings.musicVolume = 0.25f;
    // The settings are read as a copy on each refresh. Both refreshes are needed before the result
    // is 1.0 × 0.25 = 0.25.
    sounds->RefreshMusicVolume();
    gSettings.masterVolume = 1.0f;
    sounds->RefreshMasterVolume();
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(sounds->GetMusicChannel()), 0.25f);
}

TEST_F(SoundsTest, MusicSwitchedOffPlaysNothingUntilStarted)
{
    gSettings.musicOn = false;
    sounds->Initialise();
    sounds->Process();
    EXPECT_TRUE(audio.createdStreams.empty());
    // With musicOn false, neither Initialise nor Process opens a stream, and the music channel
    // stays empty.
    EXPECT_FALSE(sounds->GetMusicChannel());

    gSettings.musicOn = true;
    // StartMusic reads the switch again, so turning it on in gSettings is enough.
    sounds->StartMusic();
    EXPECT_EQ(audio.LastStream(), resources.Str() + "/data/sounds/music/titlemusic.ogg");
    sounds->StopMusic();
    EXPECT_FALSE(sounds->GetMusicChannel());
    // After StopMusic, Process does not restart the cycle; the stream count stays at one.
    sounds->Process();
    EXPECT_EQ(audio.createdStreams.size(), 1u);
}

TEST_F(SoundsTest, TheVolumesAndTheMusicSwitchComeFromThePlayersOptions)
{
    SIM_PlayerOptions* options = SIM_GetPlayerOptions();
    // Player options are global. Their values are saved here and restored at the end so other
    // tests see them unchanged.
    const float masterWas = options->Get(SIM_PlayerOptions::OPTION_MASTERVOLUME);
    const float musicWas = options->Get(SIM_PlayerOptions::OPTION_MUSICVOLUME);
    const bool switchWas = options->GetToggle(SIM_PlayerOptions::TOGGLE_MUSIC);
    // With no settings source, the sounds read the volumes and music switch from the player
    // options through the game link set next.
    sounds->SetSettingsSource(nullptr);
    GUI_SetGameLink(GetGameLink()); // as the game does at start-up

    options->Set(SIM_PlayerOptions::OPTION_MASTERVOLUME, 0.5f);
    options->Set(SIM_PlayerOptions::OPTION_MUSICVOLUME, 0.6f);
    options->SetToggle(SIM_PlayerOptions::TOGGLE_MUSIC, false);
    sounds->Initialise();
    EXPECT_FLOAT_EQ(audio.master, 0.5f);
    EXPECT_TRUE(audio.createdStreams.empty()); // switched off: no music

    options->SetToggle(SIM_PlayerOptions::TOGGLE_MUSIC, true);
    sounds->StartMusic();
    // 0.5 master × 0.6 music = 0.3.
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(sounds->GetMusicChannel()), 0.3f);
    options->Set(SIM_PlayerOptions::OPTION_MUSICVOLUME, 0.2f);
    sounds->RefreshMusicVolume();
    // After the refresh, 0.5 × 0.2 = 0.1.
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(sounds->GetMusicChannel()), 0.1f);

    options->Set(SIM_PlayerOptions::OPTION_MASTERVOLUME, masterWas);
    options->Set(SIM_PlayerOptions::OPTION_MUSICVOLUME, musicWas);
    options->SetToggle(SIM_PlayerOptions::TOGGLE_MUSIC, switchWas);
    GUI_SetGameLink(nullptr);
}

TEST_F(SoundsTest, AMutedTrackDoesNotAdvanceAndResumesWhereItStopped)
{
    sounds->StartMusic();
    const AudioChannel title = sounds->GetMusicChannel();
    sounds->MuteMusic();
    // A muted track is paused, not stopped, so Process never sees it end and never advances the
    // cycle.
    for (int i = 0; i < 5; ++i)
        sounds->Process();
    EXPECT_EQ(sounds->GetMusicChannel(), title);
    EXPECT_TRUE(audio.Find(title)->paused);
    sounds->UnMuteMusic();
    EXPECT_FALSE(audio.Find(title)->paused);
    // Unmuting resumes the same stream; no new stream is created.
    EXPECT_EQ(audio.createdStreams.size(), 1u);
}

TEST_F(SoundsTest, AnOverridePausesTheMusicUntilItEndsAndLeavesAScreensMuteAlone)
{
    const struct {
        const char* name;
        bool mutedBefore;      // a screen muted the music before the override
        bool unmutedDuring;    // that screen let it go while the override played
        bool pausedAfter;      // the music once the override ended
    } cases[] = {
        {"not muted", false, false, false},
        {"muted by a screen", true, false, true},
        {"muted, let go during the override", true, true, false},
    };
    // The cases share one sounds object. StartMusic begins each case, and the UnMuteMusic at its
    // end clears any mute left from that case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sounds->StartMusic();
        const AudioChannel title = sounds->GetMusicChannel();
        if (c.mutedBefore)
            sounds->MuteMusic();
        sounds->OverrideMusic("data/sounds/rivals.ogg");
        EXPECT_TRUE(sounds->IsOverriding());
        // The override is the most recent play, so its channel is taken from the recording.
        const AudioChannel rivals = audio.played.back().channel;
        sounds->Process();
        EXPECT_TRUE(audio.Find(title)->paused);
        if (c.unmutedDuring) {
            sounds->UnMuteMusic();
            // Lifting a screen's mute while an override plays must not resume the music underneath
            // it.
            EXPECT_TRUE(audio.Find(title)->paused); // not over the one-off track
        }

        audio.Finish(rivals);
        sounds->Process();
        EXPECT_FALSE(sounds->IsOverriding());
        EXPECT_EQ(sounds->GetMusicChannel(), title);
        // When the override ends, the music resumes only if no screen mute is still held.
        EXPECT_EQ(audio.Find(title)->paused, c.pausedAfter);
        sounds->UnMuteMusic();
    }
}

TEST_F(SoundsTest, ASecondOverrideStopsTheFirst)
{
    sounds->StartMusic();
    const AudioChannel title = sounds->GetMusicChannel();
    sounds->OverrideMusic("data/sounds/rivals.ogg");
    const AudioChannel first = audio.played.back().channel;
    sounds->OverrideMusic("data/sounds/rivals2.ogg");
    const AudioChannel second = audio.played.back().channel;
    // The first override is either released or no longer playing, and the title remains paused
    // under the second one.
    EXPECT_TRUE(audio.Find(first) == nullptr || !audio.Find(first)->playing);
    sounds->Process();
    EXPECT_TRUE(sounds->IsOverriding()); // the second still plays
    EXPECT_TRUE(audio.Find(title)->paused);
    audio.Finish(second);
    sounds->Process();
    EXPECT_FALSE(sounds->IsOverriding());
    // Only when the second override ends is the title resumed.
    EXPECT_FALSE(audio.Find(title)->paused);
}

TEST_F(SoundsTest, AnOverrideThatCannotPlayLeavesTheMusicPlaying)
{
    audio.missing = {"data/sounds/rivals.ogg"};
    sounds->StartMusic();
    sounds->OverrideMusic("data/sounds/rivals.ogg");
    // An override that cannot load does not count as overriding and never pauses the music. The
    // cycle then goes on to verse1 as usual.
    EXPECT_FALSE(sounds->IsOverriding());
    EXPECT_FALSE(audio.Find(sounds->GetMusicChannel())->paused);
    EndTrack();
    EXPECT_EQ(audio.LastStream(), resources.Str() + "/data/sounds/music/verse1.ogg");
}

TEST_F(SoundsTest, AMissingNextTrackEndsTheMusicWithOneReport)
{
    audio.missing = {"data/sounds/music/verse1.ogg"};
    sounds->StartMusic();
    const AudioChannel title = sounds->GetMusicChannel();
    EndTrack();
    // When the next track is missing, the music ends with an empty channel instead of keeping the
    // finished title.
    EXPECT_FALSE(sounds->GetMusicChannel());
    for (int i = 0; i < 10; ++i)
        sounds->Process();
    const std::string log = Log();
    const size_t first = log.find("Failed to create stream for loop");
    ASSERT_NE(first, std::string::npos) << log;
    // Later Process calls do not retry the missing track, so there is exactly one report. The
    // finished title stream has been released.
    EXPECT_EQ(log.find("Failed to create stream for loop", first + 1), std::string::npos);
    EXPECT_EQ(audio.Find(title), nullptr);
}

TEST_F(SoundsTest, AFailedReplacementStreamKeepsTheCurrentMusic)
{
    sounds->StartMusic();
    const AudioChannel title = sounds->GetMusicChannel();
    audio.missing = {"data/sounds/special.ogg"};
    sounds->PlayMusicStream("data/sounds/special.ogg", false);
    // A replacement stream that fails to open leaves the current channel in place and still known
    // to the backend.
    EXPECT_EQ(sounds->GetMusicChannel(), title);
    EXPECT_NE(audio.Find(title), nullptr);
}

TEST_F(SoundsTest, InstrumentsPlayOneOfTheirSamplesAndEmptyPacksNothing)
{
    resources.Write("data/sounds/instruments/drums/kick.ogg", "x");
    resources.Write("data/sounds/instruments/drums/snare.ogg", "x");
    // notes.txt sits beside the samples. The totals below show that only the .ogg files are
    // played.
    resources.Write("data/sounds/instruments/drums/notes.txt", "x");
    // Music is switched off so that played records only instrument samples.
    gSettings.musicOn = false;
    sounds->Initialise();
    for (int i = 0; i < 6; ++i)
        sounds->PlayInstrument(1);
    // Each of the six plays picks one of the two samples; the test checks the total, not which
    // sample was picked.
    EXPECT_EQ(audio.Count("kick.ogg") + audio.Count("snare.ogg"), 6);
    EXPECT_EQ(audio.played.size(), 6u);
    sounds->PlayInstrument(4); // no saxophone samples
    sounds->PlayInstrument(7); // no such instrument
    // Instruments 4 and 7 add nothing to played.
    EXPECT_EQ(audio.played.size(), 6u);
}

TEST_F(SoundsTest, WithoutASoundDeviceTheGameGoesOnSilently)
{
    RecordingAudioBackend broken;
    // failOpen makes opening the device fail. Effects then return false, the music and mute calls
    // return normally, and the failure is logged.
    broken.failOpen = true;
    sounds->SetBackend(&broken);
    EXPECT_FALSE(sounds->PlaySound(GUI_Sounds::SOUND_CLICK));
    sounds->StartMusic();
    sounds->Process();
    sounds->MuteMusic();
    EXPECT_NE(Log().find("Failed to init audio"), std::string::npos);
    // broken is a local and is destroyed at the end of this scope, so the fixture's backend is
    // restored for TearDown.
    sounds->SetBackend(&audio);
}

} // namespace
