/*
 * Implements the game's sound object, created on first use and kept for the program's life. The
 * backend is made or opened lazily and opened once with 64 channels. Effects are cached by full
 * path in a vector that is searched linearly. Music starts with the title stream; each time a
 * track ends, Process streams the next, verse 1 after the title and then verse 1 and verse 2 in
 * turn. A one-off track pauses the music, and two flags decide when it may play again: overriding_
 * while the one-off track lasts and screenMuted_ while a screen mutes it.
 */
#include "shell/GUI_Sounds.h"

#include "engine/GDebugEngine.h"
#include "engine/GRandom.h"
#include "port/Paths.h"
#include "port/sdl/AudioMixer.h"
#include "shell/GUI_GameLink.h"

namespace {

const int kChannels = 64;
const char* const kClickSound = "data/sounds/click.ogg";
const char* const kTitleMusic = "data/sounds/music/titlemusic.ogg";
const char* const kVerse1Music = "data/sounds/music/verse1.ogg";
const char* const kVerse2Music = "data/sounds/music/verse2.ogg";
// In INSTRUMENT order: keyboard, drums, bass, guitar, saxophone, vocals.
const char* const kPackNames[6] = {"keyboard", "drums", "bass", "guitar", "saxophone", "vocals"};

// The player's options: the master and music volumes and the music switch, as the game
// keeps them.
GUI_Sounds::Settings DefaultSettings() { return GUI_GetGameLink()->SoundSettings(); }

} // namespace

GUI_Sounds* GUI_GetSounds()
{
    // The object is never deleted.
    static GUI_Sounds* sounds = new GUI_Sounds;
    return sounds;
}

void GUI_InstrumentPack::Initialise(const char* name)
{
    Clear();
    const std::string folder = std::string("data/sounds/instruments/") + name + "/";
    SetBaseDir(folder);
    AddFiles(folder + "*.ogg");
    // The count is taken after the files are added, so a folder with no .ogg files gives 0 and
    // PlayRandom then plays nothing.
    numFiles_ = int(End() - Begin());
}

void GUI_InstrumentPack::PlayRandom()
{
    if (numFiles_ <= 0 || Empty())
        return;
    // The index falls in 0..numFiles-1.
    const std::string file = *(Begin() + GRandom::RandIndex(size_t(numFiles_)));
    GUI_GetSounds()->PlaySound(file.c_str(), false);
}

GUI_Sounds::GUI_Sounds() : settings_(DefaultSettings) {}

GUI_Sounds::~GUI_Sounds() = default;

void GUI_Sounds::SetBackend(AudioBackend* backend)
{
    // Cached sounds and channels belong to the old backend, so they are dropped; resetting
    // backendOpened_ makes the next use open the new one.
    cache_.clear();
    musicChannel_ = {};
    musicStream_ = 0;
    overrideChannel_ = {};
    overriding_ = false;
    backend_ = backend;
    backendOpened_ = false;
}

AudioBackend* GUI_Sounds::GetBackend() { return Backend(); }

void GUI_Sounds::SetSettingsSource(SettingsSource source)
{
    settings_ = source ? source : DefaultSettings;
}

GUI_Sounds::Settings GUI_Sounds::ReadSettings() const { return settings_(); }

AudioBackend* GUI_Sounds::Backend()
{
    if (!backend_) {
        if (!ownBackend_)
            ownBackend_ = std::make_unique<AudioMixer>();
        backend_ = ownBackend_.get();
    }
    if (!backendOpened_) {
        // The flag is set before Open, so a failed open is reported once and not tried again on
        // every call.
        backendOpened_ = true;
        const AudioResult result = backend_->Open(kChannels);
        if (result != AudioResult::Ok)
            AudioError("Failed to init audio", result);
    }
    return backend_;
}

void GUI_Sounds::AudioError(const char* text, AudioResult result)
{
    // A note in the debug log, in the form of the game's other warnings.
    std::string detail = backend_ ? backend_->LastErrorDetail() : std::string();
    if (!detail.empty())
        detail = " [" + detail + "]";
    DebugOutF("Audio error! (%d) (%s) %s\n%s:%s %d\n", int(result), text, AudioErrorString(result),
              detail.c_str(), __FILE__, __LINE__);
}

std::string GUI_Sounds::FullPath(const char* file) const
{
    // A null file name gives the Resources folder followed by a bare "/".
    return GetResourcesFolder() + "/" + NormaliseSeparators(file ? file : "");
}

void GUI_Sounds::Initialise()
{
    StartMusic();
    RefreshMasterVolume();
    for (int instrument : {3, 2, 1, 0, 4, 5})
        packs_[instrument].Initialise(kPackNames[instrument]);
}

AudioSound GUI_Sounds::GetCachedSound(const std::string& fullPath) const
{
    // A path is added only after a cache miss, so each path appears at most once.
    for (const auto& [path, sound] : cache_)
        if (path == fullPath)
            return sound;
    return 0;
}

AudioChannel GUI_Sounds::PlaySound(const char* file, bool loop)
{
    AudioBackend* backend = Backend();
    const std::string path = FullPath(file);
    AudioSound sound = GetCachedSound(path);
    // A sound that fails to load is not cached, so the next play of that file tries again.
    if (!sound) {
        const AudioResult result = backend->CreateSound(path, &sound);
        if (result != AudioResult::Ok) {
            AudioError(("Failed create sound! (" + path + ")").c_str(), result);
            return {};
        }
        cache_.emplace_back(path, sound);
    }
    AudioChannel channel;
    const AudioResult result = backend->Play(sound, loop, &channel);
    if (result != AudioResult::Ok) {
        AudioError(("Failed playSound() [" + path + "]").c_str(), result);
        return {};
    }
    return channel;
}

AudioChannel GUI_Sounds::PlaySound(SOUNDID id)
{
    if (id != SOUND_CLICK)
        return {};
    return PlaySound(kClickSound, false);
}

void GUI_Sounds::StopSound(AudioChannel channel)
{
    if (channel)
        Backend()->Stop(channel);
}

void GUI_Sounds::PlayInstrument(int instrument)
{
    if (instrument >= 0 && instrument < 6)
        packs_[instrument].PlayRandom();
}

void GUI_Sounds::StartMusic()
{
    // With the music switched off, nothing starts and the music state keeps its old value.
    if (!ReadSettings().musicOn)
        return;
    musicState_ = MUSIC_TITLE;
    // Music started afresh is nobody's muted track.
    screenMuted_ = false;
    PlayMusicStream(kTitleMusic, false);
    RefreshMusicVolume();
}

void GUI_Sounds::ForgetMusic()
{
    if (musicStream_)
        Backend()->ReleaseStream(musicStream_);
    musicStream_ = 0;
    musicChannel_ = {};
}

void GUI_Sounds::StopMusic()
{
    if (!musicChannel_)
        return;
    const AudioResult result = Backend()->Stop(musicChannel_);
    // InvalidHandle is accepted because a track that has already ended has no channel to stop; the
    // stream is released either way.
    if (result != AudioResult::Ok && result != AudioResult::InvalidHandle)
        AudioError("Failed to stop music", result);
    ForgetMusic();
}

void GUI_Sounds::MuteMusic()
{
    // The flag keeps EndOverride from resuming music that a screen has muted.
    screenMuted_ = true;
    PauseMusic();
}

void GUI_Sounds::PauseMusic()
{
    if (!musicChannel_)
        return;
    const AudioResult result = Backend()->SetPaused(musicChannel_, true);
    // A track that has just ended has nothing left to pause.
    if (result != AudioResult::Ok && result != AudioResult::InvalidHandle)
        AudioError("Failed to pause music", result);
}

void GUI_Sounds::UnMuteMusic()
{
    screenMuted_ = false;
    // A one-off track still playing keeps the music paused until it ends.
    if (musicChannel_ && !overriding_)
        Backend()->SetPaused(musicChannel_, false);
}

void GUI_Sounds::RefreshMusicVolume()
{
    if (!musicChannel_)
        return;
    const AudioResult result = Backend()->SetVolume(musicChannel_, ReadSettings().musicVolume);
    if (result != AudioResult::Ok && result != AudioResult::InvalidHandle)
        AudioError("Failed to refresh music volume", result);
}

void GUI_Sounds::RefreshMasterVolume()
{
    const AudioResult result = Backend()->SetMasterVolume(ReadSettings().masterVolume);
    if (result != AudioResult::Ok)
        AudioError("Failed to get master channel group", result);
}

AudioChannel GUI_Sounds::OverrideMusic(const char* file)
{
    // One one-off track at a time: a second replaces the first.
    if (overriding_ && overrideChannel_)
        Backend()->Stop(overrideChannel_);
    const AudioChannel channel = PlaySound(file, false);
    // A one-off track that cannot play must not leave the music paused for good.
    if (!channel) {
        // If an earlier one-off track was still marked, this clears it and lets the music play
        // again.
        EndOverride();
        return channel;
    }
    overrideChannel_ = channel;
    overriding_ = true;
    PauseMusic();
    overrideFile_ = file ? file : "";
    return channel;
}

void GUI_Sounds::PlayMusicStream(const char* file, bool loop)
{
    AudioBackend* backend = Backend();
    AudioSound stream = 0;
    // The new stream is created before the old music is stopped, so a file that cannot be opened
    // leaves the current track playing.
    const AudioResult created = backend->CreateStream(FullPath(file), loop, &stream);
    if (created != AudioResult::Ok) {
        AudioError("Failed to create stream for loop", created);
        return;
    }
    if (musicChannel_)
        backend->Stop(musicChannel_);
    ForgetMusic();
    musicStream_ = stream;
    const AudioResult played = backend->Play(stream, loop, &musicChannel_);
    if (played != AudioResult::Ok)
        AudioError(("Failed playSound() [" + FullPath(file) + "]").c_str(), played);
    RefreshMusicVolume();
}

void GUI_Sounds::Process()
{
    AudioBackend* backend = Backend();
    backend->Update();
    // While a one-off track plays, the music is paused on purpose and must not be mistaken for a
    // track that ended.
    if (musicChannel_ && !overriding_) {
        bool paused = false;
        bool playing = false;
        backend->GetPaused(musicChannel_, &paused);
        backend->IsPlaying(musicChannel_, &playing);
        // A channel that is neither paused nor playing has ended. From the title or verse 2 the
        // next track is verse 1, and from verse 1 it is verse 2.
        if (!paused && !playing) {
            const AudioChannel ended = musicChannel_;
            const bool toVerse2 = musicState_ == MUSIC_VERSE1;
            PlayMusicStream(toVerse2 ? kVerse2Music : kVerse1Music, false);
            musicState_ = toVerse2 ? MUSIC_VERSE2 : MUSIC_VERSE1;
            // A next track that cannot be opened ends the music, rather than being tried
            // (and reported) again every frame.
            if (musicChannel_ == ended)
                ForgetMusic();
        }
    }
    if (overriding_ && overrideChannel_) {
        bool playing = false;
        backend->IsPlaying(overrideChannel_, &playing);
        // When the one-off track stops, by ending or being stopped, the music may resume.
        if (!playing)
            EndOverride();
    }
}

void GUI_Sounds::EndOverride()
{
    // Calls made when no override is running do nothing.
    if (!overriding_)
        return;
    overriding_ = false;
    overrideChannel_ = {};
    // Music a screen muted stays muted until that screen lets it go.
    if (musicChannel_ && !screenMuted_)
        Backend()->SetPaused(musicChannel_, false);
}

void GUI_Sounds::ResumeMusic()
{
    // With no music channel, for instance after StopMusic or a track that failed to open, the
    // music starts again from the title track, if the switch allows it.
    if (GetMusicChannel())
        UnMuteMusic();
    else
        StartMusic();
    RefreshMusicVolume();
}
