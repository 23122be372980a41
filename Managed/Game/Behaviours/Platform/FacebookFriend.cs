// One of the player's friends on the social network.
public struct FacebookFriend
{
    public string id;
    public string name;

    public FacebookFriend(string friendId, string friendName)
    {
        id = friendId;
        name = friendName;
    }
}
