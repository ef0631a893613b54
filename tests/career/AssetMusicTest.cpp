// Records: listening one track at a time inspires the player character, and hearing the
// whole record unlocks its song element.
#include "career/AssetFixture.h"

#include "sim/SIM_Attribute.h"
#include "sim/SIM_Riza.h"

namespace {

// Counts the effects on the "inspiration" attribute whose debug name is "listen to album". It
// returns -1 when the attribute is missing, so an expected count fails visibly instead of matching
// a real zero.
int InspirationEffects()
{
    SIM_Attribute* inspiration = SIM_GetRiza()->GetAttribute("inspiration");
    return inspiration ? int(std::count_if(inspiration->GetEffects().begin(), inspiration->GetEffects().end(),
                                           [](const SIM_Effect* e) { return e->GetDebugName() == "listen to album"; }))
                       : -1;
}

} // namespace

// A four-title record is heard in two halves. Two listens give half the record, two inspiration
// effects and two listen screens, and the element stays locked. The next two listens unlock riff,
// change the unlock label and refresh the asset list once. A fifth listen keeps counting while the
// share is capped.
TEST_F(AssetTest, ListeningThroughARecordUnlocksItsElement)
{
    auto* album = GetAs<SIM_AssetMusic>("album");
    ASSERT_NE(album, nullptr);
    // The quoted titles are kept as read, with their quotes and a leading space, so the expected
    // list spells them out verbatim.
    EXPECT_EQ(album->GetTrackTitles(), (std::vector<std::string> {"\"One\"", "\" Two\"", "\"Three\"", "\"Four\""}));
    EXPECT_EQ(album->GetUnlock(), riff);
    // These values are set before the first Listen call because each listen adds an inspiration
    // effect.
    Set("RS_LISTEN_ALBUM_INSPIRATION", 0.05f);
    Set("RS_LISTEN_ALBUM_INSPIRATION_DEGRADE", 0.9f);

    album->Listen();
    album->Listen();
    EXPECT_EQ(album->GetTracksListenedTo(), 2);
    // The share is tracks heard over titles: 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(album->GetListenedPercentage(), 0.5f);
    EXPECT_FALSE(riff->IsAvailable());
    EXPECT_STREQ(album->UnlockLabelKey(), "ASSETMUSIC_UNLOCKS") << "an idea still to come";
    // There is one matching effect per listen so far.
    EXPECT_EQ(InspirationEffects(), 2);
    EXPECT_EQ(screens.Count("OpenAlbumListen"), 2);

    album->Listen();
    album->Listen();
    // 4 / 4 = 1.0. This is the listen that makes riff available.
    EXPECT_FLOAT_EQ(album->GetListenedPercentage(), 1.0f);
    EXPECT_TRUE(riff->IsAvailable());
    EXPECT_STREQ(album->UnlockLabelKey(), "LISTENALBUM_KNOWN_IDEA") << "a known idea inspires nothing new";
    // Once the record is heard through, riff reports no unlocker.
    EXPECT_EQ(riff->GetUnlocker(), nullptr);
    // The refresh is sent once, on the completing listen, not on every listen.
    EXPECT_EQ(screens.Count("RefreshAssets"), 1);

    // Past the last track: inspiration every time, the share stays whole.
    album->Listen();
    // The count runs past the four titles to 5.
    EXPECT_EQ(album->GetTracksListenedTo(), 5);
    // 5 / 4 would be 1.25, but the share stays at 1.0.
    EXPECT_FLOAT_EQ(album->GetListenedPercentage(), 1.0f);
    EXPECT_EQ(InspirationEffects(), 5);
    // Google Test streams the message only when the expectation fails, so front() is reached only
    // on a non-empty list.
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

// A count set directly, as a restored game does, unlocks as soon as it reaches the title count,
// and a negative count clamps to zero. A record with no titles keeps whatever count it is given,
// but its share stays 0.
TEST_F(AssetTest, ARestoredProgressUnlocksAtOnceAndARecordWithoutTitlesNever)
{
    auto* album = GetAs<SIM_AssetMusic>("album");
    album->SetTracksListenedTo(3);
    // 3 / 4 = 0.75, one track short, so riff stays locked.
    EXPECT_FLOAT_EQ(album->GetListenedPercentage(), 0.75f);
    EXPECT_FALSE(riff->IsAvailable());
    album->SetTracksListenedTo(4);
    // Setting the full count unlocks riff without any Listen call.
    EXPECT_TRUE(riff->IsAvailable());
    album->SetTracksListenedTo(-2);
    // -2 is clamped to 0, giving 0 / 4 = 0.
    EXPECT_EQ(album->GetTracksListenedTo(), 0);
    EXPECT_FLOAT_EQ(album->GetListenedPercentage(), 0.0f);

    // Locks riff again before the title-less record is exercised.
    riff->RelockElement(nullptr);
    auto* silence = GetAs<SIM_AssetMusic>("silence");
    EXPECT_TRUE(silence->GetTrackTitles().empty());
    silence->Listen();
    silence->SetTracksListenedTo(10);
    // With zero titles the share stays 0 even at ten tracks. The count itself is stored unclamped,
    // as the next line shows.
    EXPECT_FLOAT_EQ(silence->GetListenedPercentage(), 0.0f);
    EXPECT_EQ(silence->GetTracksListenedTo(), 10);
}

// A record may be listened to while the band owns it and has not heard it through; a
// pointer to one gone from the catalogue is only compared, never followed.
TEST_F(AssetTest, ARecordMayBeListenedToWhileOwnedAndNotHeardThrough)
{
    // MayListen returns an ok flag and a worded reason. The album is checked in the shop, bought,
    // partly heard, fully heard, sold and bought again, and finally left behind by a reloaded
    // catalogue.
    auto* album = GetAs<SIM_AssetMusic>("album");
    const std::string notOwned = Worded("ASSETMUSIC_LISTEN_NOTOWNED_TOOLTIP");
    const std::string heard = Worded("ASSETMUSIC_LISTEN_DONE_TOOLTIP");
    EXPECT_EQ(SIM_AssetMusic::MayListen(album).why, notOwned) << "still in the shop";
    // A null record gets the same not-owned reason as one still in the shop.
    EXPECT_EQ(SIM_AssetMusic::MayListen(nullptr).why, notOwned);
    album->Purchase(false);
    EXPECT_TRUE(SIM_AssetMusic::MayListen(album).ok);
    album->SetTracksListenedTo(3);
    // Three of four titles heard still allows listening.
    EXPECT_TRUE(SIM_AssetMusic::MayListen(album).ok);
    album->SetTracksListenedTo(4);
    // At four of four, the heard-through reason is given instead of ok.
    EXPECT_FALSE(SIM_AssetMusic::MayListen(album).ok);
    EXPECT_EQ(SIM_AssetMusic::MayListen(album).why, heard);
    // Resets the count so that only ownership decides the next answer.
    album->SetTracksListenedTo(0);
    album->Sell();
    EXPECT_EQ(SIM_AssetMusic::MayListen(album).why, notOwned) << "sold";
    album->Purchase(false);
    ForgetRiff();
    // The album was bought again before the reload, yet the stale pointer now gets the not-owned
    // reason.
    SIM_Asset::Open(); // a new catalogue: the old record is gone
    EXPECT_FALSE(SIM_AssetMusic::MayListen(album).ok);
    EXPECT_EQ(SIM_AssetMusic::MayListen(album).why, notOwned);
}

// A row whose unlock cell names no known element gives one warning at load and leaves the unlock
// empty. Listening through its two titles reaches 1.0 without a refresh, a second warning or an
// alert.
TEST_F(AssetTest, ARecordOfAnUnknownElementIsReportedOnceAndUnlocksNothing)
{
    ForgetRiff();
    screens.Clear();
    // The quoted cell "A,B" holds two titles, so two listens complete the record. The riff cell
    // names the element that is not found.
    UseCatalogue("#,recorded_music,lost,Lost,music,d,t.dds,,5,0,0,0,record,,REBUYABLE,,riff,\"A,B\",,#\n");
    // The warning is counted among the reports, not the alerts.
    EXPECT_EQ(std::count(screens.reports.begin(), screens.reports.end(), "GWarning Song element not found"), 1);
    auto* lost = GetAs<SIM_AssetMusic>("lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetUnlock(), nullptr);
    lost->Listen();
    lost->Listen();
    // Two titles and two listens give 2 / 2 = 1.0.
    EXPECT_FLOAT_EQ(lost->GetListenedPercentage(), 1.0f);
    // With nothing to unlock, completing the record sends no refresh.
    EXPECT_FALSE(screens.Has("RefreshAssets"));
    // Listening does not repeat the warning given at load.
    EXPECT_EQ(std::count(screens.reports.begin(), screens.reports.end(), "GWarning Song element not found"), 1);
    EXPECT_TRUE(screens.Alerts().empty());
}
