// The room's header of a guest whose host's record has not arrived yet (the guest has just
// joined, or the host's record never comes): it names what the guest chose to play, never a
// versus match for a quest room; once the host's record arrives, the host's stage names it.
#include <gtest/gtest.h>

#include <string>

#include "game/online_modes/net_room_mode.h"
#include "support/netplay_machine.h"
#include "tests/game/menus/fake_menu_context.h"
#include "tests/game/online_modes/online_mode_fakes.h"

namespace room_header_test {
using namespace netplay_test;

TEST(RoomHeaderBeforeTheHost, NamesWhatTheGuestChoseNeverAMatchForAQuest) {
    const struct {
        std::int32_t playType;
        int matchSize;
        bool japanese;
        std::u16string header;
    } cases[] = {
        {kPlayOnlineFree2, 2, false, u"2P Free Quest"},
        {kPlayOnlineFree2, 2, true, u"２人用フリープレイ"},
        {kPlayOnlineBonus2, 2, false, u"2P Bonus Quest"},
        {kPlayOnlineBonus3, 3, false, u"3P Bonus Quest"},
        {kPlayOnlineBonus4, 4, true, u"４人用追加クエスト"},
        {kPlayOnlineQuestOther, 2, false, u"2P Free Quest"},
        {kPlayVersusFree, 3, false, u"3P Match"},
        {kPlayVersusUltimate, 2, true, u"２人対戦"},
        {kPlayJoinInvitation, 2, false, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.playType) + (c.japanese ? " (Japanese)" : ""));
        Machine machine(std::uint32_t(c.playType));
        PlayState& play = machine.data.play;
        play.roomRole = kRoomGuest;
        play.matchSize = c.matchSize;
        NetRoom& room = machine.session.room();
        room.setRole(NetRoom::kGuest);
        room.setOwnId(kGuestId);
        room.setCapacity(std::uint8_t(c.matchSize));
        NetRoomMember own = memberRecord(4, 12);
        own.stage = kCoopStage;  // a guest's own stage is not the room's
        machine.session.setOwnMemberData(own);
        room.addMember(kGuestId, &own);
        machine.setStatus(net_status::kInRoom);
        FakeMenuContext menu;
        menu.jp = c.japanese;
        online_mode_fakes::Host host(machine.data);
        LGameMode_net_room mode(machine.netplay, menu, host);
        mode.start();
        mode.update();
        mode.update();
        EXPECT_EQ(mode.kindText(), c.header);
        // Once the host's record arrives, its stage (a three-player bonus quest) names the room.
        NetRoomMember hostRecord = memberRecord(3, 20);
        hostRecord.stage = kCoopStage;
        room.setHostId(kHostId);
        room.addMember(kHostId, &hostRecord);
        machine.setStatus(net_status::kRoomChanged);
        mode.update();
        EXPECT_EQ(mode.kindText(), c.japanese ? u"３人用追加クエスト" : u"3P Bonus Quest");
    }
}
}  // namespace room_header_test
