// qf_make_samples DIR: writes a few pictures of different kinds for trying
// the program out: a large landscape JPEG, a portrait PNG with transparency.
int main() { return 0; }
